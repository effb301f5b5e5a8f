/*
 * Copies the camera's named effect parameters into one typed EffectsSettings value for the
 * renderer. Each block looks up one effect by kind, copies its enabled flag, then reads its
 * parameters by string key. The result starts from the struct's own defaults, and nearly every
 * read passes the field's current value as the fallback, so a missing parameter leaves that
 * default standing. The blocks share nothing but the result, so their order does not matter.
 */
#include "platform/effects/render_effects.h"

#include <cmath>

namespace engine {

EffectsSettings ToEffectsSettings(const CameraEffects& effects) {
  EffectsSettings out;
  const CameraEffect& snow = effects.Get(CameraEffectKind::kSnow);
  out.snow.enabled = snow.enabled();
  // The field is both fallback and target: it still holds its default when the argument is
  // evaluated. The key must match the spelling used by the camera's effect data, which can differ
  // from the field name.
  out.snow.fixed_distance = snow.FloatOr("fixedDistance", out.snow.fixed_distance);
  out.snow.near_plane = snow.FloatOr("near", out.snow.near_plane);
  out.snow.far_plane = snow.FloatOr("far", out.snow.far_plane);
  out.snow.fade = snow.FloatOr("fade", out.snow.fade);
  out.snow.intensity = snow.FloatOr("intensity", out.snow.intensity);
  out.snow.flake_size = snow.FloatOr("flakeSize", out.snow.flake_size);
  out.snow.speed = snow.FloatOr("speed", out.snow.speed);
  out.snow.snow_without_objects = snow.FloatOr("snowWithoutObjects", out.snow.snow_without_objects);

  const CameraEffect& rain = effects.Get(CameraEffectKind::kRain);
  out.rain.enabled = rain.enabled();
  out.rain.intensity = rain.FloatOr("intensity", out.rain.intensity);
  out.rain.speed = rain.FloatOr("speed", out.rain.speed);

  const CameraEffect& drops = effects.Get(CameraEffectKind::kLensDrops);
  out.lens_drops.enabled = drops.enabled();
  out.lens_drops.intensity = drops.FloatOr("intensity", out.lens_drops.intensity);

  const CameraEffect& glow = effects.Get(CameraEffectKind::kGlow);
  out.glow.enabled = glow.enabled();
  out.glow.amount = glow.FloatOr("amount", out.glow.amount);
  // The parameter is read as a float, so it is rounded to the nearest integer: 1.9999 becomes 2,
  // where the cast alone would cut it to 1. Unlike its neighbours, this read falls back to a
  // literal 2, not to the field's default.
  out.glow.fast_filter = static_cast<int>(std::lround(glow.FloatOr("fastFilter", 2.0f)));
  out.glow.threshold = glow.FloatOr("threshold", out.glow.threshold);
  out.glow.intensity = glow.FloatOr("intensity", out.glow.intensity);
  out.glow.precision = glow.FloatOr("precision", out.glow.precision);
  // Colours come back as an optional, so value_or plays the part that the fallback argument plays
  // for floats.
  out.glow.color = glow.ColorSetting("glowColor").value_or(out.glow.color);

  const CameraEffect& tv = effects.Get(CameraEffectKind::kOldTv);
  out.old_tv.enabled = tv.enabled();
  out.old_tv.fade = tv.FloatOr("fade", out.old_tv.fade);
  out.old_tv.curvature = tv.FloatOr("curvature", out.old_tv.curvature);
  out.old_tv.noise = tv.FloatOr("noise", out.old_tv.noise);

  const CameraEffect& pencil = effects.Get(CameraEffectKind::kPencil);
  out.pencil.enabled = pencil.enabled();
  out.pencil.pencil_size = pencil.FloatOr("pencilSize", out.pencil.pencil_size);
  out.pencil.correction = pencil.FloatOr("pencilCorrection", out.pencil.correction);
  out.pencil.intensity = pencil.FloatOr("intensity", out.pencil.intensity);
  out.pencil.animation_speed = pencil.FloatOr("animationSpeed", out.pencil.animation_speed);
  out.pencil.corner_loss = pencil.FloatOr("cornerLoss", out.pencil.corner_loss);
  out.pencil.fade_paper_to_back = pencil.FloatOr("fadePaperToBack", out.pencil.fade_paper_to_back);
  out.pencil.fade_with_original = pencil.FloatOr("fadeWithOriginal", out.pencil.fade_with_original);
  out.pencil.back_color = pencil.ColorSetting("backColor").value_or(out.pencil.back_color);

  const CameraEffect& cells = effects.Get(CameraEffectKind::kCellShading);
  out.cell_shading.enabled = cells.enabled();
  out.cell_shading.threshold = cells.FloatOr("threshold", out.cell_shading.threshold);
  return out;
}

}  // namespace engine

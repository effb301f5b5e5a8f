/*
 * Turns a theme into parameter writes and on/off switches on the engine's camera effects. Three
 * helpers fill the effects with longer settings, and ApplyThemeEffects picks the theme's effects,
 * writes their values and then switches them. No record is kept of which theme was applied last,
 * so a caller changing themes has to switch the old one off itself.
 */
#include "themes/record/theme_effects.h"

namespace quor {

namespace {

using engine::CameraEffect;
using engine::CameraEffectKind;
using engine::Color;

// Parameters are addressed by string, so the compiler doesn't catch a misspelt one.
void Snow(CameraEffect& snow) {
  snow.SetFloat("fixedDistance", 5.0f);
  snow.SetFloat("near", -0.5f);
  snow.SetFloat("far", 0.1f);
  snow.SetFloat("fade", 1.0f);
  snow.SetFloat("intensity", 0.5f);
  snow.SetFloat("flakeSize", 0.4f);
  snow.SetFloat("speed", 0.068f);
  snow.SetFloat("snowWithoutObjects", 1.0f);
}

void Glow(CameraEffect& glow) {
  glow.SetFloat("amount", 0.8f);
  glow.SetFloat("fastFilter", 2.0f);
  glow.SetFloat("threshold", 0.4f);
  glow.SetFloat("intensity", 0.35f);
  glow.SetFloat("precision", 0.4f);
  glow.SetColor("glowColor", Color::FromBytes(255, 236, 122, 255));
}

void Pencil(CameraEffect& pencil) {
  pencil.SetFloat("pencilSize", 0.00093f);
  pencil.SetFloat("pencilCorrection", 1.122f);
  pencil.SetFloat("intensity", 0.333f);
  pencil.SetFloat("animationSpeed", 0.0f);
  pencil.SetFloat("cornerLoss", 0.493f);
  pencil.SetFloat("fadePaperToBack", 0.376f);
  pencil.SetFloat("fadeWithOriginal", 0.525f);
  pencil.SetColor("backColor", Color::FromBytes(251, 216, 98, 255));
}

}  // namespace

void ApplyThemeEffects(ThemeType type, bool enable, engine::CameraEffects& effects) {
  switch (type) {
    case ThemeType::kXMas:
      // Settings go in before the switch, so the effect is never enabled with values still unset.
      Snow(effects.Get(CameraEffectKind::kSnow));
      effects.SetEnabled(CameraEffectKind::kSnow, enable);
      break;
    case ThemeType::kRaining:
      // Neither effect gets settings here; both run with the values they already hold.
      effects.SetEnabled(CameraEffectKind::kRain, enable);
      effects.SetEnabled(CameraEffectKind::kLensDrops, enable);
      break;
    case ThemeType::kNight:
      Glow(effects.Get(CameraEffectKind::kGlow));
      effects.SetEnabled(CameraEffectKind::kGlow, enable);
      break;
    case ThemeType::kTv80s:
      effects.Get(CameraEffectKind::kOldTv).SetFloat("fade", 0.5f);
      effects.SetEnabled(CameraEffectKind::kOldTv, enable);
      break;
    case ThemeType::kPulp:
      Pencil(effects.Get(CameraEffectKind::kPencil));
      effects.Get(CameraEffectKind::kCellShading).SetFloat("threshold", 0.5f);
      effects.SetEnabled(CameraEffectKind::kPencil, enable);
      effects.SetEnabled(CameraEffectKind::kCellShading, enable);
      break;
    // Listed without a default, so a compiler that checks enum switches can report a newly added
    // theme. Applying kDay after kXMas changes nothing: the snow stays until kXMas is applied with
    // enable false.
    case ThemeType::kDay:
    case ThemeType::kHalloween:
    case ThemeType::kCottonCandy:
    case ThemeType::kSunset:
      break;
  }
}

}  // namespace quor

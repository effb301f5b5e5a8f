// The camera's full-screen effects as the renderer reads them.
#include "platform/effects/camera_effects.h"
#include "platform/effects/render_effects.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

using engine::CameraEffectKind;

// The loop looks effects up by string through Find, while the last line goes through Get with a
// kind. ASSERT_NE ends the test on a missing name because the lines after it dereference the
// pointer.
TEST(CameraEffectsTest, EveryEffectIsFoundByItsNameAndStartsOff) {
  engine::CameraEffects effects;
  const char* names[] = {"Snow", "Rain", "LensDrops", "Glow", "OldTv", "Pencil", "CellShading"};
  for (const char* name : names) {
    const engine::CameraEffect* effect = effects.Find(name);
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_EQ(effect->name(), name);
    EXPECT_FALSE(effect->enabled()) << name;
  }
  EXPECT_FALSE(effects.AnyEnabled());
  EXPECT_EQ(effects.Get(CameraEffectKind::kPencil).settings().size(), 8u);
}

TEST(CameraEffectsTest, UnknownNamesWarnAndChangeNothing) {
  // Declared ahead of the effects so that a warning logged while they are being built would be
  // counted too.
  engine::LogCapture log;
  engine::CameraEffects effects;
  engine::CameraEffect& glow = effects.Get(CameraEffectKind::kGlow);
  EXPECT_FALSE(glow.SetFloat("glowColor", 1.0f)) << "a colour is not a number";
  EXPECT_FALSE(glow.SetColor("amount", engine::Color{}));
  EXPECT_FALSE(glow.SetFloat("flakeSize", 1.0f));
  EXPECT_FLOAT_EQ(*glow.Float("amount"), 0.8f);
  EXPECT_FALSE(glow.Float("glowColor").has_value());
  EXPECT_EQ(effects.Find("Fog"), nullptr);
  // Five calls above fail (three setters, one getter and Find), yet exactly four warnings are
  // wanted, so at least one of those failures has to stay silent.
  EXPECT_EQ(log.Count("WARNING: "), 4);
  EXPECT_TRUE(log.Contains("WARNING: camera effect \"Glow\" has no number setting \"flakeSize\""));
}

TEST(CameraEffectsTest, ResetRestoresDefaultsAndSwitchesOff) {
  engine::CameraEffects effects;
  effects.SetEnabled(CameraEffectKind::kSnow, true);
  // Both the switch and a value are moved off their defaults, since Reset has to undo the two:
  // enabled back to false and flakeSize from 2.0 back to 0.4.
  effects.Get(CameraEffectKind::kSnow).SetFloat("flakeSize", 2.0f);
  EXPECT_TRUE(effects.AnyEnabled());
  effects.Reset();
  EXPECT_FALSE(effects.AnyEnabled());
  EXPECT_FLOAT_EQ(*effects.Get(CameraEffectKind::kSnow).Float("flakeSize"), 0.4f);
}

}  // namespace

namespace {

// What the renderer receives from the camera.
TEST(CameraEffectsTest, RendererSettingsFollowTheNamedEffects) {
  engine::CameraEffects effects;
  effects.SetEnabled(CameraEffectKind::kGlow, true);
  effects.Get(CameraEffectKind::kGlow).SetFloat("fastFilter", 3.0f);
  effects.Get(CameraEffectKind::kGlow).SetColor("glowColor", engine::Color{0, 0, 1, 1});
  // Snow and pencil are edited but left switched off. Their values must still reach the renderer's
  // settings, so the conversion may not skip disabled effects.
  effects.Get(CameraEffectKind::kSnow).SetFloat("flakeSize", 0.7f);
  effects.Get(CameraEffectKind::kPencil).SetFloat("pencilCorrection", 2.0f);

  const engine::EffectsSettings settings = engine::ToEffectsSettings(effects);
  EXPECT_TRUE(settings.glow.enabled);
  EXPECT_EQ(settings.glow.fast_filter, 3);
  EXPECT_EQ(settings.glow.color, (engine::Color{0, 0, 1, 1}));
  EXPECT_FALSE(settings.snow.enabled);
  EXPECT_FLOAT_EQ(settings.snow.flake_size, 0.7f);
  EXPECT_FLOAT_EQ(settings.pencil.correction, 2.0f);
  // Glow and snow are checked above, so this covers the other five effects. A failure here does
  // not say which of them was on.
  EXPECT_FALSE(settings.rain.enabled || settings.lens_drops.enabled || settings.old_tv.enabled ||
               settings.pencil.enabled || settings.cell_shading.enabled);
}

}  // namespace

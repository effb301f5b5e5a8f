// The camera's full-screen effects as the renderer reads them.
#include "platform/effects/camera_effects.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace {

using engine::CameraEffectKind;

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
  engine::LogCapture log;
  engine::CameraEffects effects;
  engine::CameraEffect& glow = effects.Get(CameraEffectKind::kGlow);
  EXPECT_FALSE(glow.SetFloat("glowColor", 1.0f)) << "a colour is not a number";
  EXPECT_FALSE(glow.SetColor("amount", engine::Color{}));
  EXPECT_FALSE(glow.SetFloat("flakeSize", 1.0f));
  EXPECT_FLOAT_EQ(*glow.Float("amount"), 0.8f);
  EXPECT_FALSE(glow.Float("glowColor").has_value());
  EXPECT_EQ(effects.Find("Fog"), nullptr);
  EXPECT_EQ(log.Count("WARNING: "), 4);
  EXPECT_TRUE(log.Contains("WARNING: camera effect \"Glow\" has no number setting \"flakeSize\""));
}

TEST(CameraEffectsTest, ResetRestoresDefaultsAndSwitchesOff) {
  engine::CameraEffects effects;
  effects.SetEnabled(CameraEffectKind::kSnow, true);
  effects.Get(CameraEffectKind::kSnow).SetFloat("flakeSize", 2.0f);
  EXPECT_TRUE(effects.AnyEnabled());
  effects.Reset();
  EXPECT_FALSE(effects.AnyEnabled());
  EXPECT_FLOAT_EQ(*effects.Get(CameraEffectKind::kSnow).Float("flakeSize"), 0.4f);
}

}  // namespace

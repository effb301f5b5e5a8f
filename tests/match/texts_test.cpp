// Floating texts: shown, held, faded in ten steps, slot returned; a new text
// restarts a fading one.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace {

class FloatingTextTest : public ::testing::Test, public MatchFixture {};

TEST_F(FloatingTextTest, HoldsThenFadesInTenStepsAndFreesItsSlot) {
  ToMenu();
  int slot = -1;
  pool().ExtractVanishingText(slot);
  // The slot starts at -1, so this also proves the call wrote it. It is an ASSERT because the slot
  // is then used to pick the text.
  ASSERT_EQ(slot, PoolManager::kMinVanishingTextInPool);
  VanishingText& text = Text(slot);
  text.SetText(slot, "+15", quor::VanishObjType::kPointsPositive, {1, 2, 0}, 0.5f);
  EXPECT_EQ(text.label()->text(), "+15");
  ASSERT_NE(text.label()->gradient_preset(), nullptr);
  EXPECT_EQ(text.label()->gradient_preset()->name, "Gradients/TMP_Points_Positive");
  EXPECT_NE(text.label()->font(), nullptr);  // the plain-text role's font
  EXPECT_EQ(text.object().transform.position, (engine::Vec3{1, 2, 0}));
  // 0.45 s is just short of the 0.5 s hold given to SetText, so no fade step may have run yet.
  backend_.StepSeconds(engine_, 0.45f);
  EXPECT_EQ(text.state(), VanishingObject::State::kWaiting);
  EXPECT_FLOAT_EQ(text.label()->opacity(), 1.0f);
  backend_.StepSeconds(engine_, 0.5f);  // five or six steps in
  EXPECT_EQ(text.state(), VanishingObject::State::kDecreasing);
  // At about 0.95 s the steps near 0.5, 0.6, 0.7, 0.8 and 0.9 s have run, which leaves opacity
  // near 0.5, or 0.4 with a sixth. The bounds leave room for both.
  EXPECT_LT(text.label()->opacity(), 0.6f);
  EXPECT_GT(text.label()->opacity(), 0.3f);
  EXPECT_TRUE(pool().VanishingTextInUse(slot));

  // A new showing restores full opacity and restarts the wait.
  text.SetText(slot, "x", quor::VanishObjType::kCross, {0, 0, 0}, 0.5f);
  EXPECT_EQ(text.label()->color(), (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(text.label()->vertex_gradient());
  // Had the old fade kept running, its four or five remaining steps would have brought the opacity
  // close to zero by now.
  backend_.StepSeconds(engine_, 0.45f);
  EXPECT_FLOAT_EQ(text.label()->opacity(), 1.0f);
  backend_.StepSeconds(engine_, 1.1f);
  EXPECT_EQ(text.state(), VanishingObject::State::kDisabled);
  // Compared exactly, so a rounding remainder left by ten steps of a tenth would fail here.
  EXPECT_EQ(text.label()->opacity(), 0.0f);
  EXPECT_FALSE(pool().VanishingTextInUse(slot));
  EXPECT_TRUE(text.object().activeSelf());  // invisible until used again
}

TEST_F(FloatingTextTest, StylesPaintTheirColours) {
  ToMenu();
  VanishingText& text = Text(4);
  text.SetText(4, "skull", quor::VanishObjType::kSkull, {}, 0.5f);
  EXPECT_EQ(text.label()->color(), (engine::Color{0, 0, 0, 1}));
  text.SetText(4, "combo", quor::VanishObjType::kCombo, {}, 0.5f);
  EXPECT_EQ(text.label()->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(text.label()->vertex_gradient());
  // Points shown next by the same pooled text wear their gradient again.
  text.SetText(4, "-10", quor::VanishObjType::kPointsNegative, {}, 0.5f);
  EXPECT_TRUE(text.label()->vertex_gradient());
  EXPECT_EQ(text.label()->gradient().bottom_left, text.label()->gradient_preset()->bottom_left);
}

}  // namespace

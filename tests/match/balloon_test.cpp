// The balloon: speeds and sizes by depth, escape heights, armour, one pop per
// balloon, pause, sorting.
#include <gtest/gtest.h>

#include "match_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "themes/colors/color_table.h"

namespace {

class BalloonTest : public ::testing::Test, public MatchFixture {
 protected:
  void SetUp() override { Prepare(GameMode::kClassic); }

  BalloonScript& Spawned(BalloonSize size, int increment, const BalloonScript* parent = nullptr) {
    int slot = -1;
    pool().ExtractBalloon(slot);
    BalloonScript& b = *pool().BalloonRef(slot);
    b.Create(slot, quor::BalloonType::kSpheric, size, BalloonAction::kRegular, 1, 3, 0, increment,
             1.0f, parent);
    return b;
  }
};

TEST_F(BalloonTest, RiseSpeedGrowsWithDepthAndDifficulty) {
  struct Case {
    BalloonSize size;
    int increment;
    float speed;
  };
  for (const Case c : {Case{BalloonSize::kTiny, 0, 0.4f}, Case{BalloonSize::kHuge, 0, 1.6f},
                       Case{BalloonSize::kTiny, 10, 0.5f}, Case{BalloonSize::kHuge, 10, 2.5f}}) {
    BalloonScript& b = Spawned(c.size, c.increment);
    EXPECT_NEAR(b.rise_speed(), c.speed, 1e-5f);
    const float y = b.MidPosition().y;
    Frames(60);  // about one second of physics steps
    EXPECT_NEAR(b.MidPosition().y - y, c.speed, 0.1f * c.speed + 0.02f);
  }
}

TEST_F(BalloonTest, EachTierHasItsScaleLayerAndEscapeHeight) {
  // A medium balloon must rise above 4.95 and a small one above 4.5 before
  // it leaves: the tutorial waits for those heights.
  BalloonScript& small = Spawned(BalloonSize::kSmall, 0);
  BalloonScript& medium = Spawned(BalloonSize::kMedium, 0);
  EXPECT_GT(small.out_of_screen_y(), 4.5f);
  EXPECT_GT(medium.out_of_screen_y(), 4.95f);
  EXPECT_FLOAT_EQ(medium.object().transform.scale.x, 3.0f);
  EXPECT_EQ(medium.body()->sorting_layer, "DepthMid");
  EXPECT_EQ(medium.body()->sorting_order, 5 * medium.index_ref() - 800);
  EXPECT_EQ(medium.decal()->sorting_order, medium.body()->sorting_order + 4);
  EXPECT_FALSE(medium.layer(0)->visible);  // the body draws the tinted base
  EXPECT_TRUE(medium.layer(2)->visible);
  // It starts with its top touching the bottom edge.
  EXPECT_NEAR(medium.MidPosition().y, -5.0f - medium.real_size().y / 2.0f, 1e-4f);
}

TEST_F(BalloonTest, ABunchChildSharesItsParentsTierAndStaysNearIt) {
  BalloonScript& parent = Spawned(BalloonSize::kLarge, 0);
  for (int i = 0; i < 10; ++i) {
    BalloonScript& child = Spawned(BalloonSize::kTiny, 0, &parent);
    EXPECT_FLOAT_EQ(child.object().transform.scale.x, 4.0f);
    EXPECT_EQ(child.body()->sorting_layer, "DepthMidNear");
    EXPECT_LE(std::abs(child.MidPosition().x - parent.MidPosition().x), 2.0f);
    EXPECT_LE(std::abs(child.MidPosition().y - parent.MidPosition().y), 1.0f);
    EXPECT_LE(std::abs(child.MidPosition().x), 2.8125f - child.real_size().x / 2.0f + 1e-5f);
  }
}

TEST_F(BalloonTest, ArmourNeedsThreeTapsAndOnlyTheThirdScores) {
  BalloonScript& armour = Launch(BalloonAction::kArmor, 2);
  EXPECT_FALSE(armour.decal()->sprite.empty());  // the shield
  const float alphas[] = {0.5f, 0.0f};
  for (float alpha : alphas) {
    armour.OnBalloonTapped();
    EXPECT_EQ(armour.state(), BalloonScript::State::kMovingUp);
    EXPECT_EQ(level().exploded_balloons(), 0);
    Frames(40);  // the fade and the bounce take 0.5 s
    EXPECT_NEAR(armour.decal()->color.a, alpha, 1e-4f);
    EXPECT_NEAR(armour.decal()->object().transform.scale.x, BalloonScript::kDecalScale, 1e-4f);
  }
  armour.OnBalloonTapped();
  EXPECT_EQ(armour.state(), BalloonScript::State::kExploding);
  EXPECT_EQ(level().exploded_balloons(), 1);
}

TEST(BalloonTapTest, ATappedBalloonCannotBeHitAgain) {
  MatchFixture f;  // a match played through the finger's road
  f.ToPlaying(GameMode::kChallenge);
  BalloonScript& b = f.Launch(BalloonAction::kRegular, 3);
  f.input().Tap(kScreenCentre);
  f.Frames(1);
  EXPECT_EQ(b.state(), BalloonScript::State::kExploding);
  EXPECT_EQ(b.object().layer(), engine::NameToLayer("Ignore Raycast"));
  EXPECT_EQ(b.pop()->PlayCount(), 1);
  EXPECT_TRUE(b.explosion()->IsPlaying());
  EXPECT_GT(b.explosion()->ParticleCount(), 0);  // shards in the balloon's colour
  const Theme& theme = *ThemeManager::instance->CurrentTheme();
  EXPECT_EQ(b.explosion()->Particles()[0].start_color,
            quor::ColorTable::ColorFloat(theme.getGameColor(3)));
  EXPECT_TRUE(b.animator()->IsPlaying());
  f.input().Tap(kScreenCentre);
  f.Frames(1);
  EXPECT_EQ(f.level().exploded_balloons(), 1);
  EXPECT_EQ(b.touches_received(), 1);
  // The explosion plays out and the slot goes back to the pool (the spawner
  // may launch it again at once).
  f.Frames(90);
  EXPECT_NE(b.state(), BalloonScript::State::kExploding);
  EXPECT_NE(b.state(), BalloonScript::State::kDestroyed);
}

TEST_F(BalloonTest, PauseFreezesARisingBalloonAndResumeRestoresEveryState) {
  BalloonScript& rising = Spawned(BalloonSize::kMedium, 0);
  const int idle_slot = rising.index_ref() + 1;
  pool().PauseBalloons(true);
  const float y = rising.MidPosition().y;
  Frames(30);
  EXPECT_EQ(rising.state(), BalloonScript::State::kInPause);
  EXPECT_EQ(rising.MidPosition().y, y);
  rising.OnBalloonTapped();  // ignored while paused
  EXPECT_EQ(rising.touches_received(), 0);
  pool().PauseBalloons(false);
  pool().PauseBalloons(false);  // a resume without a pause changes nothing
  EXPECT_EQ(rising.state(), BalloonScript::State::kMovingUp);
  EXPECT_EQ(pool().BalloonRef(idle_slot)->state(), BalloonScript::State::kInLimbo);
  Frames(10);
  EXPECT_GT(rising.MidPosition().y, y);
}

TEST_F(BalloonTest, AChangerRepaintsTheBalloonsInPlay) {
  BalloonScript& other = Launch(BalloonAction::kRegular, 1, BalloonSize::kSmall, 4, 0, 1.5f);
  Launch(BalloonAction::kChanger, 7).OnBalloonTapped();
  EXPECT_EQ(other.SkinColorIndex(), 7);
  const Theme& theme = *ThemeManager::instance->CurrentTheme();
  EXPECT_EQ(other.body()->color, quor::ColorTable::ColorFloat(theme.getGameColor(7)));
  other.OnBalloonTapped();  // the streak goes on in the new colour
  EXPECT_EQ(level().total_same_color(), 2);
}

}  // namespace

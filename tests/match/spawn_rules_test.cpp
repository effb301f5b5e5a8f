// The spawner's rules without a scene: each mode's start, the action, size
// and value of a new balloon from its draws, the caps of special balloons,
// and the phases of difficulty.
#include "game/rules/spawn_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/rules/level_tables.h"
#include "game/rules/tap_rules.h"
#include "game/rules/time_lives_rules.h"
#include "rules_fixture.h"

namespace {

using match_rules::DrawnAction;
using match_rules::SpawnDue;
using match_rules::TakeAction;
using match_rules::TakeSize;

float JustAbove(float x) {
  return std::nextafter(x, 2.0f);
}

TEST(MatchStartTest, EachModeStartsWithItsLivesTimeAndPhase) {
  struct Case {
    GameMode mode;
    int lifes;
    int time;
    int phase;
    bool clock;
  };
  const Case cases[] = {{GameMode::kClassic, 3, 0, 2, false},
                        {GameMode::kArcade, 0, 60, 5, true},
                        {GameMode::kChallenge, 0, 90, 3, true},
                        {GameMode::kRelax, 3, 0, 0, false}};
  for (const Case& c : cases) {
    // A match left in any state starts over from nothing.
    MatchState match = Prepared(GameMode::kArcade);
    match.total_same_color = 7;
    match.color_bonus = 4;
    match.balloons_on_screen_time = 1;
    match.balloons_on_screen_bomb = 2;
    match.velocity_increment = 9;
    match.change_phase = true;
    match.total_balloons = match.active_balloons = match.exploded_balloons = 40;
    match.last_action = BalloonAction::kDeath;
    match.last_size = BalloonSize::kHuge;
    match_rules::PrepareMatch(match, c.mode);
    EXPECT_EQ(match.game_mode, c.mode);
    EXPECT_EQ(match.lifes, c.lifes) << quor::GameModeName(c.mode);
    EXPECT_EQ(match.time_match, c.time) << quor::GameModeName(c.mode);
    EXPECT_EQ(match.current_phase, c.phase) << quor::GameModeName(c.mode);
    EXPECT_EQ(match_rules::RulesOf(c.mode).has_clock, c.clock) << quor::GameModeName(c.mode);
    EXPECT_EQ(match.total_same_color, 0);
    EXPECT_EQ(match.color_bonus, match_rules::kNoStreakColor);
    EXPECT_EQ(match.balloons_on_screen_time + match.balloons_on_screen_bomb, 0);
    EXPECT_EQ(match.velocity_increment, 0);
    EXPECT_FALSE(match.change_phase);
    EXPECT_EQ(match.total_balloons + match.active_balloons + match.exploded_balloons, 0);
    EXPECT_EQ(match.last_action, BalloonAction::kRegular);
    EXPECT_EQ(match.last_size, BalloonSize::kMedium);
  }
}

TEST(SpawnActionTest, ADrawPicksTheFirstColumnThatReachesIt) {
  struct Case {
    GameMode mode;
    BalloonAction last;
    float r;
    BalloonAction expected;
  };
  const Case cases[] = {
      // Classic after a regular balloon: 0.7 regular, 0.75 life, 0.8 bunch,
      // 0.85 points, 0.9 changer, 1 death.
      {GameMode::kClassic, BalloonAction::kRegular, 0.7f, BalloonAction::kRegular},
      {GameMode::kClassic, BalloonAction::kRegular, JustAbove(0.7f), BalloonAction::kLife},
      {GameMode::kClassic, BalloonAction::kRegular, 0.8f, BalloonAction::kBunch},
      {GameMode::kClassic, BalloonAction::kRegular, JustAbove(0.8f), BalloonAction::kPoints},
      {GameMode::kClassic, BalloonAction::kRegular, JustAbove(0.85f), BalloonAction::kChanger},
      {GameMode::kClassic, BalloonAction::kRegular, 1.0f, BalloonAction::kDeath},
      // After a changer Classic gives a skull seven times in ten.
      {GameMode::kClassic, BalloonAction::kChanger, JustAbove(0.3f), BalloonAction::kDeath},
      // Arcade's time balloon and Challenge's changer close their rows.
      {GameMode::kArcade, BalloonAction::kRegular, JustAbove(0.75f), BalloonAction::kTime},
      {GameMode::kChallenge, BalloonAction::kRegular, 1.0f, BalloonAction::kChanger},
      // A row of zeros (no table row for that previous action) repeats it.
      {GameMode::kClassic, BalloonAction::kArmor, 0.01f, BalloonAction::kArmor},
      {GameMode::kArcade, BalloonAction::kLife, 0.5f, BalloonAction::kLife},
      {GameMode::kChallenge, BalloonAction::kDeath, 0.5f, BalloonAction::kDeath},
      // Relax has no table: the previous action always repeats.
      {GameMode::kRelax, BalloonAction::kRegular, 0.99f, BalloonAction::kRegular},
      {GameMode::kRelax, BalloonAction::kBunch, 0.01f, BalloonAction::kBunch},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawnAction(c.mode, c.last, c.r), c.expected)
        << quor::GameModeName(c.mode) << " after " << quor::BalloonActionName(c.last) << " r "
        << c.r;
  }
}

TEST(SpawnActionTest, NoModeEverDrawsWhatItsTablesLeaveOut) {
  // Every draw from every action a mode can give: no armour anywhere, no
  // life in Arcade or Challenge, no time in Classic, no skull in Challenge.
  struct Case {
    GameMode mode;
    BalloonAction never;
  };
  const Case cases[] = {
      {GameMode::kClassic, BalloonAction::kArmor},   {GameMode::kClassic, BalloonAction::kTime},
      {GameMode::kArcade, BalloonAction::kArmor},    {GameMode::kArcade, BalloonAction::kLife},
      {GameMode::kChallenge, BalloonAction::kArmor}, {GameMode::kChallenge, BalloonAction::kLife},
      {GameMode::kChallenge, BalloonAction::kDeath}};
  for (const Case& c : cases) {
    for (int last = 0; last < quor::kBalloonActionCount; ++last) {
      const auto previous = static_cast<BalloonAction>(last);
      if (previous == c.never) continue;  // a row of zeros repeats it, but nothing leads there
      for (int i = 1; i <= 1000; ++i) {
        const float r = static_cast<float>(i) / 1000.0f;
        ASSERT_NE(DrawnAction(c.mode, previous, r), c.never)
            << quor::GameModeName(c.mode) << " after " << quor::BalloonActionName(previous) << " r "
            << r;
      }
    }
  }
}

TEST(SpawnCapTest, SpecialBalloonsOverTheirCapsBecomeRegular) {
  struct Case {
    const char* what;
    BalloonAction action;
    int lifes;
    int kept;  // how many in a row are kept before the cap refuses one
  };
  const Case cases[] = {
      {"three lives: no life balloon", BalloonAction::kLife, 3, 0},
      {"one life: two life balloons", BalloonAction::kLife, 1, 2},
      {"no life left: three", BalloonAction::kLife, 0, 3},
      {"two bunches", BalloonAction::kBunch, 3, 2},
      {"two armoured", BalloonAction::kArmor, 3, 2},
      {"one time balloon", BalloonAction::kTime, 3, 1},
      {"one changer", BalloonAction::kChanger, 3, 1},
  };
  for (const Case& c : cases) {
    MatchState match = Prepared(GameMode::kClassic);
    match.lifes = c.lifes;
    for (int i = 0; i < c.kept; ++i) {
      EXPECT_EQ(TakeAction(match, c.action), c.action) << c.what << ", balloon " << i;
      EXPECT_EQ(match.last_action, c.action) << c.what;
    }
    EXPECT_EQ(TakeAction(match, c.action), BalloonAction::kRegular) << c.what;
    EXPECT_EQ(match.last_action, BalloonAction::kRegular) << c.what;
  }
  // Points and skulls have no cap.
  MatchState match = Prepared(GameMode::kClassic);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(TakeAction(match, BalloonAction::kPoints), BalloonAction::kPoints);
    EXPECT_EQ(TakeAction(match, BalloonAction::kDeath), BalloonAction::kDeath);
  }
}

TEST(SpawnCapTest, APoppedSpecialFreesItsPlaceAndAnEscapedOneKeepsIt) {
  MatchState match = Prepared(GameMode::kArcade);
  ASSERT_EQ(TakeAction(match, BalloonAction::kTime), BalloonAction::kTime);
  match.active_balloons = 1;
  match_rules::BalloonTapped(match, {BalloonAction::kTime, BalloonSize::kTiny, 1, 2});
  EXPECT_EQ(TakeAction(match, BalloonAction::kTime), BalloonAction::kTime) << "popped: free again";
  match.active_balloons = 1;
  match_rules::BalloonEscaped(match, BalloonAction::kTime);
  EXPECT_EQ(TakeAction(match, BalloonAction::kTime), BalloonAction::kRegular)
      << "an escaped one holds its place for the rest of the match";
  match_rules::PrepareMatch(match, GameMode::kArcade);
  EXPECT_EQ(TakeAction(match, BalloonAction::kTime), BalloonAction::kTime) << "until the next";
}

TEST(SpawnSizeTest, RegularsFollowThePreviousSizeAndSpecialsTheirAction) {
  struct Case {
    BalloonAction action;
    BalloonSize last;
    float r;
    BalloonSize expected;
  };
  const Case cases[] = {
      // After a tiny one: 0.02 tiny, 0.1 small, 0.25 medium, 0.5 large, 1 huge.
      {BalloonAction::kRegular, BalloonSize::kTiny, 0.02f, BalloonSize::kTiny},
      {BalloonAction::kRegular, BalloonSize::kTiny, JustAbove(0.02f), BalloonSize::kSmall},
      {BalloonAction::kRegular, BalloonSize::kTiny, JustAbove(0.5f), BalloonSize::kHuge},
      // After a large one tiny balloons are likely.
      {BalloonAction::kRegular, BalloonSize::kLarge, 0.4f, BalloonSize::kTiny},
      // A special balloon's own row, whatever the previous size.
      {BalloonAction::kLife, BalloonSize::kHuge, 0.6f, BalloonSize::kTiny},
      {BalloonAction::kLife, BalloonSize::kTiny, 1.0f, BalloonSize::kMedium},
      {BalloonAction::kPoints, BalloonSize::kTiny, 1.0f, BalloonSize::kHuge},
      {BalloonAction::kDeath, BalloonSize::kTiny, JustAbove(0.2f), BalloonSize::kLarge},
      // The armour row is zeros: the size stays.
      {BalloonAction::kArmor, BalloonSize::kLarge, 0.01f, BalloonSize::kLarge},
  };
  for (const Case& c : cases) {
    MatchState match = Prepared(GameMode::kClassic);
    match.last_size = c.last;
    EXPECT_EQ(TakeSize(match, c.action, c.r), c.expected)
        << quor::BalloonActionName(c.action) << " after " << quor::BalloonSizeName(c.last) << " r "
        << c.r;
    EXPECT_EQ(match.last_size, c.expected);
  }
}

TEST(SpawnValueTest, ValuesFollowSizeColumnAndMode) {
  struct Case {
    GameMode mode;
    BalloonAction action;
    BalloonSize size;
    int column;
    int value;
    int bonus;
  };
  const Case cases[] = {
      // The farther a regular balloon, the more it is worth; armour the same.
      {GameMode::kClassic, BalloonAction::kRegular, BalloonSize::kTiny, 0, 5, 0},
      {GameMode::kClassic, BalloonAction::kRegular, BalloonSize::kHuge, 1, 1, 0},
      {GameMode::kClassic, BalloonAction::kArmor, BalloonSize::kMedium, 0, 3, 0},
      // Points: 15 tiny, 10 or 15 small, 10 medium, 5 or 10 large, 5 huge.
      {GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kTiny, 0, 15, 15},
      {GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kSmall, 0, 10, 10},
      {GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kSmall, 1, 15, 15},
      {GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kMedium, 1, 10, 10},
      {GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kLarge, 0, 5, 5},
      {GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kLarge, 1, 10, 10},
      {GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kHuge, 1, 5, 5},
      // A time balloon is a second at any size.
      {GameMode::kArcade, BalloonAction::kTime, BalloonSize::kTiny, 1, 1, 1},
      {GameMode::kArcade, BalloonAction::kTime, BalloonSize::kHuge, 0, 1, 1},
      // A skull's value is its mode's penalty: only Arcade's is not 0.
      {GameMode::kArcade, BalloonAction::kDeath, BalloonSize::kHuge, 0, -10, 0},
      {GameMode::kClassic, BalloonAction::kDeath, BalloonSize::kHuge, 0, 0, 0},
      {GameMode::kChallenge, BalloonAction::kDeath, BalloonSize::kHuge, 0, 0, 0},
      {GameMode::kClassic, BalloonAction::kLife, BalloonSize::kTiny, 0, 0, 0},
      {GameMode::kClassic, BalloonAction::kBunch, BalloonSize::kTiny, 1, 0, 0},
      {GameMode::kClassic, BalloonAction::kChanger, BalloonSize::kTiny, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto v = match_rules::ValueOf(c.mode, c.action, c.size, c.column);
    EXPECT_EQ(v.value, c.value) << quor::BalloonActionName(c.action) << " "
                                << quor::BalloonSizeName(c.size) << " column " << c.column;
    EXPECT_EQ(v.bonus, c.bonus) << quor::BalloonActionName(c.action) << " "
                                << quor::BalloonSizeName(c.size) << " column " << c.column;
  }
  // A bunch releases 5, 5, 4, 3 or 2 tiny balloons by its size, 5 points each.
  const int bunch[] = {5, 5, 4, 3, 2};
  for (int s = 0; s < quor::kBalloonSizeCount; ++s)
    EXPECT_EQ(match_rules::BunchCount(static_cast<BalloonSize>(s)), bunch[s]) << s;
  EXPECT_EQ(match_rules::BunchBalloonValue(), 5);
}

TEST(SpawnTimingTest, ABalloonIsDueWhenTheWaitIsOverAndAPlaceIsFree) {
  // Phase 2: half a second between spawns, four alive at most.
  MatchState match = Prepared(GameMode::kClassic);
  const float frame = 0.125f;
  int frames = 1;
  while (!SpawnDue(match, frame))
    ++frames;
  EXPECT_EQ(frames, 4) << "0.5 s of 0.125 s frames";
  EXPECT_EQ(match.generation_elapsed_time, 0.0f) << "the wait starts over";
  // Full: the wait keeps growing, so the spawn follows as soon as one goes.
  match.active_balloons = 4;
  for (int i = 0; i < 20; ++i)
    EXPECT_FALSE(SpawnDue(match, frame));
  match.active_balloons = 3;
  EXPECT_TRUE(SpawnDue(match, frame));

  // Phases 0 and 1 and from 17 on have no wait: due in the first frame a place is free.
  for (const int phase : {0, 1, 17, 29}) {
    MatchState fast = Prepared(GameMode::kRelax);
    fast.current_phase = phase;
    fast.active_balloons = level_tables::kMaxActiveBalloons[static_cast<std::size_t>(phase)];
    EXPECT_FALSE(SpawnDue(fast, 1.0f / 60.0f)) << phase;
    fast.active_balloons -= 1;
    EXPECT_TRUE(SpawnDue(fast, 1.0f / 60.0f)) << phase;
  }
}

TEST(SpawnPhaseTest, APhaseAdvancesAtTheSpawnAfterItsCountIsPassed) {
  // Phase 2 counts 16 balloons: the 17th created makes the next spawn the
  // first of phase 3, and every balloon after it rises a step faster.
  MatchState match = Prepared(GameMode::kClassic);
  for (int i = 0; i < 16; ++i)
    match_rules::CountCreated(match);
  EXPECT_FALSE(match.change_phase);
  match_rules::CountCreated(match);
  EXPECT_TRUE(match.change_phase);
  EXPECT_EQ(match.current_phase, 2) << "not before the next spawn";
  EXPECT_EQ(match.total_balloons, 17);
  EXPECT_EQ(match.active_balloons, 17);
  match.active_balloons = 0;
  ASSERT_TRUE(SpawnDue(match, 0.5f));
  EXPECT_EQ(match.current_phase, 3);
  EXPECT_EQ(match.velocity_increment, 1);
  EXPECT_EQ(match.balloons_in_phase, 0);
  EXPECT_FALSE(match.change_phase);

  // Past the last row the match stays on it, its count starting over, and
  // the speed-up stops.
  match.current_phase = 29;
  const int speed = match.velocity_increment;
  for (int i = 0; i < 3 * 257; ++i) {
    match.active_balloons = 0;
    ASSERT_TRUE(SpawnDue(match, 0.0f));
    match_rules::CountCreated(match);
  }
  EXPECT_EQ(match.current_phase, 29);
  EXPECT_EQ(match.velocity_increment, speed);
  EXPECT_LE(match.balloons_in_phase, 257);
}

}  // namespace

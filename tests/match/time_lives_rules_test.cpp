// Lives, time and records without a scene: what an escape costs in each mode,
// the clock's seconds, the points record, and whole matches played on the
// rules alone that never break the counts a player relies on.
#include "game/rules/time_lives_rules.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/rules/level_tables.h"
#include "game/rules/match_clock.h"
#include "game/rules/records.h"
#include "game/rules/spawn_rules.h"
#include "game/rules/tap_rules.h"
#include "rules_fixture.h"

namespace {

using match_rules::BalloonEscaped;
using match_rules::EscapeResult;

TEST(EscapeRuleTest, AnEscapeCostsALifeOrASecondButASkullCostsNothing) {
  struct Case {
    GameMode mode;
    BalloonAction action;
    int lifes;
    int time;
    bool loses_life;
    int life_lost;
    bool time_changed;
    int time_after;
    bool ends;
  };
  const Case cases[] = {
      {GameMode::kClassic, BalloonAction::kRegular, 3, 0, true, 2, false, 0, false},
      // The last life: reported as 0, at which the game flow ends the match.
      {GameMode::kClassic, BalloonAction::kPoints, 1, 0, true, 0, false, 0, false},
      {GameMode::kClassic, BalloonAction::kDeath, 3, 0, false, 0, false, 0, false},
      {GameMode::kArcade, BalloonAction::kPoints, 0, 60, false, 0, true, 59, false},
      {GameMode::kArcade, BalloonAction::kTime, 0, 1, false, 0, true, 0, true},
      // Time never falls below 0.
      {GameMode::kArcade, BalloonAction::kRegular, 0, 0, false, 0, true, 0, true},
      {GameMode::kArcade, BalloonAction::kDeath, 0, 60, false, 0, false, 60, false},
      {GameMode::kChallenge, BalloonAction::kRegular, 0, 90, false, 0, true, 89, false},
      {GameMode::kChallenge, BalloonAction::kLife, 0, 1, false, 0, true, 0, true},
      // Relax forgives escapes.
      {GameMode::kRelax, BalloonAction::kRegular, 3, 0, false, 0, false, 0, false},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(quor::GameModeName(c.mode)) + " " +
                             quor::BalloonActionName(c.action) + " at " + std::to_string(c.lifes) +
                             " lives, " + std::to_string(c.time) + " s";
    MatchState match = Prepared(c.mode);
    match.lifes = c.lifes;
    match.time_match = c.time;
    match.color_bonus = 3;
    match.total_same_color = 4;
    match.active_balloons = 5;
    const EscapeResult escape = BalloonEscaped(match, c.action);
    EXPECT_EQ(escape.loses_life, c.loses_life) << what;
    if (c.loses_life) {
      EXPECT_EQ(escape.life_lost, c.life_lost) << what;
    }
    EXPECT_EQ(match.lifes, c.loses_life ? c.lifes - 1 : c.lifes) << what;
    EXPECT_EQ(escape.time_changed, c.time_changed) << what;
    EXPECT_EQ(match.time_match, c.time_after) << what;
    EXPECT_EQ(escape.ends, c.ends) << what;
    EXPECT_EQ(match.active_balloons, 4) << what;
    // An escape leaves the streak as it was.
    EXPECT_EQ(match.total_same_color, 4) << what;
    EXPECT_EQ(match.color_bonus, 3) << what;
  }
}

TEST(ClockTest, EachSecondIsReportedDownToZeroAndNoFurther) {
  MatchState match = Prepared(GameMode::kArcade);
  std::vector<int> reported;
  for (int i = 0; i < 62; ++i) {
    if (match_rules::OneSecondElapsed(match)) reported.push_back(match.time_match);
  }
  ASSERT_EQ(reported.size(), 60u);
  EXPECT_EQ(reported.front(), 59);
  EXPECT_EQ(reported.back(), 0);
  EXPECT_EQ(match.time_match, 0);
}

TEST(MatchClockTest, EverySecondTakesOneSecondOfFrames) {
  // 100 Hz is here because a hundred float deltas of 1/100 s add up to just
  // under a second.
  for (const int hz : {60, 100, 120, 144}) {
    const float delta = 1.0f / static_cast<float>(hz);
    double elapsed = 0.0;
    int seconds = 0;
    int frame_of_last_second = 0;
    for (int frame = 1; frame <= 60 * hz; ++frame) {
      if (!match_clock::AdvanceOneSecond(elapsed, delta)) continue;
      ++seconds;
      EXPECT_EQ(frame - frame_of_last_second, hz) << hz << " Hz, second " << seconds;
      frame_of_last_second = frame;
    }
    EXPECT_EQ(seconds, 60) << hz << " Hz";
  }
  // Uneven frames: the time past a second carries into the next.
  double elapsed = 0.0;
  int seconds = 0;
  for (int frame = 0; frame < 100; ++frame)
    seconds += match_clock::AdvanceOneSecond(elapsed, frame % 2 == 0 ? 0.03f : 0.07f) ? 1 : 0;
  EXPECT_EQ(seconds, 5);
}

TEST(RecordTest, OnlyAHigherScoreInAScoredModeIsARecord) {
  struct Case {
    GameMode mode;
    int stored;
    int points;
    bool record;
  };
  const Case cases[] = {
      {GameMode::kClassic, 100, 101, true}, {GameMode::kClassic, 100, 100, false},
      {GameMode::kClassic, 100, 99, false}, {GameMode::kArcade, 0, 1, true},
      {GameMode::kChallenge, 0, 0, false},  {GameMode::kChallenge, 750, 3000, true},
      {GameMode::kRelax, 0, 5000, false},   {GameMode::kNone, 0, 5000, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(match_rules::KeepsNewRecord(c.mode, c.stored, c.points), c.record)
        << quor::GameModeName(c.mode) << " " << c.stored << " -> " << c.points;
  }
}

// A whole match on the rules alone: balloons spawn as the rules say, from
// draws of a seeded generator, and are popped or get away at random, bunches
// releasing theirs. After every frame the counts must hold what the rules
// promise the player.
class RulesMatch {
 public:
  RulesMatch(GameMode mode, uint64_t seed)
      : match_(Prepared(mode)), rules_(match_rules::RulesOf(mode)), draws_(seed) {}

  // Plays 60 frames a second until the match ends or `frames` have passed.
  void Play(int frames) {
    for (frame_ = 1; frame_ <= frames && !over_; ++frame_) {
      if (rules_.has_clock && frame_ % 60 == 0) match_rules::OneSecondElapsed(match_);
      if (match_rules::SpawnDue(match_, 1.0f / 60.0f)) Spawn();
      if (!live_.empty() && draws_.Below(4) == 0) PopOrLose();
      Check();
      if (::testing::Test::HasFatalFailure()) return;
      // The game flow ends a match when it hears 0 seconds or life 0.
      over_ = rules_.has_clock ? match_.time_match == 0 : match_.lifes <= 0;
    }
  }

  const MatchState& match() const { return match_; }
  bool over() const { return over_; }
  int spawned(BalloonAction action) const { return spawned_[quor::ToIndex(action)]; }

 private:
  void Create(match_rules::TappedBalloon balloon) {
    match_rules::CountCreated(match_);
    live_.push_back(balloon);
  }

  void Spawn() {
    const BalloonAction action = match_rules::TakeAction(
        match_, match_rules::DrawnAction(match_.game_mode, match_.last_action, draws_.Unit()));
    const BalloonSize size = match_rules::TakeSize(match_, action, draws_.Unit());
    const int color = 1 + draws_.Below(6);
    const auto value = match_rules::ValueOf(match_.game_mode, action, size, draws_.Below(2));
    spawned_[quor::ToIndex(action)] += 1;
    Create({action, size, value.value, color});
  }

  void PopOrLose() {
    const std::size_t i = static_cast<std::size_t>(draws_.Below(static_cast<int>(live_.size())));
    const match_rules::TappedBalloon balloon = live_[i];
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(i));
    // Skulls are mostly left alone and most others popped, as a player would.
    const bool pop =
        balloon.action == BalloonAction::kDeath ? draws_.Below(20) == 0 : draws_.Below(12) != 0;
    if (!pop) {
      BalloonEscaped(match_, balloon.action);
      return;
    }
    const match_rules::TapResult tap = match_rules::BalloonTapped(match_, balloon);
    for (int b = 0; b < tap.bunch; ++b) {
      Create({BalloonAction::kRegular, BalloonSize::kTiny, match_rules::BunchBalloonValue(),
              balloon.color_index});
    }
  }

  void Check() {
    const MatchState& m = match_;
    ASSERT_GE(m.time_match, 0) << "frame " << frame_;
    ASSERT_EQ(m.active_balloons, static_cast<int>(live_.size())) << "frame " << frame_;
    ASSERT_GE(m.balloons_on_screen_life, 0);
    ASSERT_GE(m.balloons_on_screen_bunch, 0);
    ASSERT_GE(m.balloons_on_screen_time, 0);
    ASSERT_GE(m.balloons_on_screen_changer, 0);
    ASSERT_LE(m.balloons_on_screen_bunch, match_rules::kMaxBalloonBunchInScreen);
    ASSERT_LE(m.balloons_on_screen_time, match_rules::kMaxBalloonTimeInScreen);
    ASSERT_LE(m.balloons_on_screen_changer, match_rules::kMaxBalloonChangerInScreen);
    if (m.game_mode == GameMode::kClassic) {
      // A life balloon is only made for a life that is missing.
      ASSERT_LE(m.lifes + m.balloons_on_screen_life, match_rules::kMaxLifes) << "frame " << frame_;
      ASSERT_GE(m.lifes, 0) << "frame " << frame_;
    }
    ASSERT_GE(m.current_phase, rules_.first_phase);
    ASSERT_LT(m.current_phase, level_tables::kPhaseCount);
    ASSERT_EQ(m.velocity_increment, m.current_phase - rules_.first_phase) << "frame " << frame_;
  }

  MatchState match_;
  match_rules::ModeRules rules_;
  TestDraws draws_;
  std::vector<match_rules::TappedBalloon> live_;
  std::array<int, quor::kBalloonActionCount> spawned_{};
  int frame_ = 0;
  bool over_ = false;
};

TEST(RulesMatchTest, WholeMatchesKeepTheirCountsAndEnd) {
  for (const GameMode mode : {GameMode::kClassic, GameMode::kArcade, GameMode::kChallenge}) {
    const std::string name(quor::GameModeName(mode));
    int balloons = 0;
    int specials = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      RulesMatch play(mode, seed);
      play.Play(60 * 60 * 10);
      ASSERT_FALSE(::testing::Test::HasFatalFailure()) << name << " seed " << seed;
      EXPECT_TRUE(play.over()) << name << " seed " << seed;
      balloons += play.match().total_balloons;
      for (const BalloonAction a :
           {BalloonAction::kLife, BalloonAction::kBunch, BalloonAction::kPoints,
            BalloonAction::kTime, BalloonAction::kChanger}) {
        specials += play.spawned(a);
      }
      EXPECT_EQ(play.spawned(BalloonAction::kArmor), 0) << name;
      if (mode != GameMode::kClassic) {
        EXPECT_EQ(play.spawned(BalloonAction::kLife), 0) << name;
      }
      if (mode == GameMode::kChallenge) {
        EXPECT_EQ(play.spawned(BalloonAction::kDeath), 0) << name;
      }
    }
    // Matches long enough to reach the caps and the later phases.
    EXPECT_GT(balloons, 20 * 30) << name;
    EXPECT_GT(specials, 20 * 3) << name;
  }
}

TEST(RulesMatchTest, ThreeLivesInClassicMeanNoLifeBalloon) {
  // The lives held at three, as a player who misses nothing keeps them.
  MatchState match = Prepared(GameMode::kClassic);
  TestDraws draws(5);
  int specials = 0;
  for (int spawn = 0; spawn < 2000; ++spawn) {
    const BalloonAction action = match_rules::TakeAction(
        match, match_rules::DrawnAction(GameMode::kClassic, match.last_action, draws.Unit()));
    ASSERT_NE(action, BalloonAction::kLife) << spawn;
    specials += action != BalloonAction::kRegular && action != BalloonAction::kDeath;
    match.balloons_on_screen_bunch = match.balloons_on_screen_changer = 0;  // all popped
  }
  EXPECT_EQ(match.balloons_on_screen_life, 0);
  EXPECT_GT(specials, 100) << "the other specials still come";
}

}  // namespace

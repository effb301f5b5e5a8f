// A popped balloon's rules without a scene: the streak and its multiplier,
// the special balloons' actions, a skull's penalty in each mode, the cap
// counters' floor and the praise words.
#include "game/rules/tap_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "game/rules/level_tables.h"
#include "game/rules/streak_rules.h"
#include "rules_fixture.h"

namespace {

using match_rules::BalloonTapped;
using match_rules::PenaltyFeel;
using match_rules::TapResult;

// Every test pops through this helper. It adds the balloon to active_balloons and the tap takes it
// off again, so a pop leaves that count where it was.
TapResult Pop(MatchState& match, BalloonAction action, int color, int value = 3,
              BalloonSize size = BalloonSize::kMedium) {
  match.active_balloons += 1;  // it was created before it was popped
  // The braces fill the tapped balloon by position: action, size, value, colour. That is not the
  // order of this helper's own parameters.
  return BalloonTapped(match, {action, size, value, color});
}

TEST(StreakTest, SameColoursMultiplyAndAnotherColourStartsOver) {
  // red, red, blue, blue, blue, red: multipliers 1, 2, 1, 2, 3, 1.
  MatchState match = Prepared(GameMode::kClassic);
  // One match carries through all six taps, so the order matters: the last red comes after three
  // blues and starts again at 1 instead of resuming the first red streak.
  const int colors[] = {2, 2, 5, 5, 5, 2};
  const int multipliers[] = {1, 2, 1, 2, 3, 1};
  for (int i = 0; i < 6; ++i) {
    const TapResult tap = Pop(match, BalloonAction::kRegular, colors[i], 4);
    EXPECT_EQ(tap.streak, multipliers[i]) << i;
    EXPECT_TRUE(tap.takes_points);
    // The multiplier includes the balloon being popped: the third blue in a row scores 4 * 3 = 12,
    // the red after it 4 * 1 = 4.
    EXPECT_EQ(tap.points, 4 * multipliers[i]) << i;
    EXPECT_TRUE(tap.shows_combo);
    EXPECT_EQ(match.color_bonus, colors[i]);
  }
  EXPECT_EQ(match.exploded_balloons, 6);
  EXPECT_EQ(match.active_balloons, 0);
}

TEST(StreakTest, TheStreakHasNoCeilingAndEveryActionCountsInIt) {
  MatchState match = Prepared(GameMode::kChallenge);
  // Sixty pops go past 50, the longest streak that has a praise word, to show that the multiplier
  // keeps growing beyond it.
  for (int i = 0; i < 60; ++i)
    Pop(match, BalloonAction::kRegular, 3, 1);
  // This pop is the 61st of the streak and counts itself, so it scores 15 * 61 = 915.
  EXPECT_EQ(Pop(match, BalloonAction::kPoints, 3, 15).points, 15 * 61);
  // Armour scores nothing of its own but keeps the streak going; so do the
  // specials.
  const TapResult armour = Pop(match, BalloonAction::kArmor, 3);
  EXPECT_FALSE(armour.takes_points);
  EXPECT_EQ(armour.streak, 62);
  EXPECT_TRUE(armour.shows_combo);
  EXPECT_EQ(Pop(match, BalloonAction::kBunch, 3).streak, 63);
  // The armour was 62nd and the bunch 63rd, so this balloon is the 64th and scores 2 * 64 = 128,
  // though neither of them scored.
  EXPECT_EQ(Pop(match, BalloonAction::kRegular, 3, 2).points, 2 * 64);
}

TEST(StreakTest, PraiseWordsAtTheirLengthsOnlyAndLongerOnesHigher) {
  const int words[] = {5, 10, 15, 20, 25, 30, 50};
  for (int n = 0; n <= 60; ++n) {
    // The lambda is called on the spot and gives the position of n in words, or -1. Lengths in
    // between, such as 11, and those past 50 must therefore give no praise.
    const int expected = [&] {
      for (int i = 0; i < 7; ++i) {
        if (words[i] == n) return i;
      }
      return -1;
    }();
    EXPECT_EQ(match_rules::PraiseIndex(n), expected) << n;
  }
  // The first and last keys tie the table's order to the indices checked above: 5 pops give entry
  // 0, 50 pops entry 6.
  EXPECT_STREQ(level_tables::kPraise[0].key, "nice");
  EXPECT_STREQ(level_tables::kPraise[6].key, "spectacular");
  // On the game's camera (5 units from centre to top): from 3.75 below the
  // centre up to 3.75 above it, in even steps.
  EXPECT_FLOAT_EQ(match_rules::PraiseHeight(0, 5.0f), -3.75f);
  // Seven words make six steps of 7.5 / 6 = 1.25 units, so index 3 lands at -3.75 + 3 * 1.25 = 0.
  EXPECT_FLOAT_EQ(match_rules::PraiseHeight(3, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(match_rules::PraiseHeight(6, 5.0f), 3.75f);
}

TEST(SpecialBalloonTest, EachActionDoesItsOwnThing) {
  struct Case {
    const char* what;
    GameMode mode;
    BalloonAction action;
    BalloonSize size;
    int value;
    int streak_before;  // same-colour balloons popped just before
    bool points;
    // Lives are numbered from 0 and -1 means none was won, so a third life is reported as 2.
    int life_won;
    // Seconds are multiplied by the streak as points are: a value of 1 popped fourth in a row adds
    // 1 * 4 = 4.
    int time_bonus;
    // How many balloons the bunch releases. The smaller bunch holds more: 5 for small, 2 for huge.
    int bunch;
    bool repaint;
    bool powerup;
  };
  const Case cases[] = {
      {"points balloon", GameMode::kClassic, BalloonAction::kPoints, BalloonSize::kTiny, 15, 1,
       true, -1, 0, 0, false, false},
      {"life, the third", GameMode::kClassic, BalloonAction::kLife, BalloonSize::kTiny, 0, 0, false,
       2, 0, 0, false, true},
      {"time as the fourth of a streak", GameMode::kArcade, BalloonAction::kTime,
       BalloonSize::kTiny, 1, 3, false, -1, 4, 0, false, true},
      {"small bunch", GameMode::kChallenge, BalloonAction::kBunch, BalloonSize::kSmall, 0, 0, false,
       -1, 0, 5, false, true},
      {"huge bunch", GameMode::kChallenge, BalloonAction::kBunch, BalloonSize::kHuge, 0, 0, false,
       -1, 0, 2, false, true},
      {"changer", GameMode::kClassic, BalloonAction::kChanger, BalloonSize::kTiny, 0, 2, false, -1,
       0, 0, true, true},
      {"armour", GameMode::kClassic, BalloonAction::kArmor, BalloonSize::kLarge, 2, 0, false, -1, 0,
       0, false, false},
  };
  for (const Case& c : cases) {
    MatchState match = Prepared(c.mode);
    // One special of each kind is counted as on screen, so popping one brings its counter to 0 and
    // not below, which would report a fault for some kinds.
    match.balloons_on_screen_life = match.balloons_on_screen_time = 1;
    match.balloons_on_screen_bunch = match.balloons_on_screen_changer = 1;
    if (c.action == BalloonAction::kLife) match.lifes = 2;
    for (int i = 0; i < c.streak_before; ++i)
      Pop(match, BalloonAction::kRegular, 6);
    // Read after the lead-in pops and just before the special, so the check below sees only what
    // the special itself did to the clock, whatever time the mode starts with.
    const int time_before = match.time_match;
    const TapResult tap = Pop(match, c.action, 6, c.value, c.size);
    EXPECT_EQ(tap.streak, c.streak_before + 1) << c.what;
    EXPECT_EQ(tap.takes_points, c.points) << c.what;
    if (c.points) {
      EXPECT_EQ(tap.points, c.value * tap.streak) << c.what;
    }
    EXPECT_EQ(tap.life_won, c.life_won) << c.what;
    EXPECT_EQ(tap.time_changed, c.time_bonus != 0) << c.what;
    EXPECT_EQ(tap.time_bonus, c.time_bonus) << c.what;
    EXPECT_EQ(match.time_match, time_before + c.time_bonus) << c.what;
    EXPECT_EQ(tap.bunch, c.bunch) << c.what;
    EXPECT_EQ(tap.repaint, c.repaint) << c.what;
    EXPECT_EQ(tap.powerup, c.powerup) << c.what;
    EXPECT_TRUE(tap.shows_combo) << c.what;
    EXPECT_FALSE(tap.penalty.applies) << c.what;
    EXPECT_EQ(tap.fault.line, nullptr) << c.what;
  }
}

TEST(SpecialBalloonTest, APoppedSpecialGivesBackItsPlaceButNeverBelowZero) {
  struct Case {
    BalloonAction action;
    // A pointer to member lets the same loop body check four different counters.
    int MatchState::*counter;
    const char* line;  // nullptr: quietly held at zero
  };
  const Case cases[] = {
      {BalloonAction::kLife, &MatchState::balloons_on_screen_life,
       "ERROR: balloons_on_screen: life = "},
      {BalloonAction::kTime, &MatchState::balloons_on_screen_time,
       "ERROR: balloons_on_screen: time = "},
      {BalloonAction::kChanger, &MatchState::balloons_on_screen_changer,
       "ERROR: balloons_on_screen: changer = "},
      {BalloonAction::kBunch, &MatchState::balloons_on_screen_bunch, nullptr},
  };
  for (const Case& c : cases) {
    MatchState match = Prepared(GameMode::kArcade);
    // From 2, the three pops leave 1, then 0, then 0 again; only the third one is a pop too many.
    match.*c.counter = 2;
    EXPECT_EQ(Pop(match, c.action, 1, 1).fault.line, nullptr);
    EXPECT_EQ(match.*c.counter, 1) << quor::BalloonActionName(c.action);
    Pop(match, c.action, 1, 1);
    // One more than were counted (the tutorial's balloons are never counted).
    const TapResult extra = Pop(match, c.action, 1, 1);
    EXPECT_EQ(match.*c.counter, 0) << quor::BalloonActionName(c.action);
    if (c.line) {
      EXPECT_STREQ(extra.fault.line, c.line);
      // The fault carries the count as it was before being held at zero, so it says -1 while the
      // counter reads 0.
      EXPECT_EQ(extra.fault.value, -1);
    } else {
      EXPECT_EQ(extra.fault.line, nullptr) << quor::BalloonActionName(c.action);
    }
  }
}

TEST(SpecialBalloonTest, AnUnknownActionScoresNothing) {
  MatchState match = Prepared(GameMode::kClassic);
  // The cast makes an action the tap rules do not know. Such a balloon still counts as exploded,
  // but gets neither points nor a combo.
  const TapResult tap = Pop(match, static_cast<BalloonAction>(12), 1);
  EXPECT_TRUE(tap.unknown_action);
  EXPECT_FALSE(tap.takes_points);
  EXPECT_FALSE(tap.shows_combo);
  EXPECT_EQ(match.exploded_balloons, 1);
}

TEST(SkullTest, EachModePunishesItsOwnWay) {
  struct Case {
    const char* what;
    GameMode mode;
    int lifes;
    int time;
    bool applies;
    // The number of the highest life lost; the others follow downwards. With three lives Classic
    // gives 2 here and 3 in lives_lost, Relax 2 and 1.
    int first_life_lost;
    int lives_lost;
    PenaltyFeel feel;
    int time_after;
    const char* text;
    bool ends;
    int lifes_after;
  };
  const Case cases[] = {
      // Classic: every life goes, reported 2, 1, 0; the level stops.
      {"Classic, three lives", GameMode::kClassic, 3, 0, true, 2, 3, PenaltyFeel::kHard, 0,
       "Oooops", true, 0},
      {"Classic, one life", GameMode::kClassic, 1, 0, true, 0, 1, PenaltyFeel::kHard, 0, "Oooops",
       true, 0},
      // Before any match the lives are 0: nothing to report, never below 0.
      {"Classic, no lives", GameMode::kClassic, 0, 0, true, -1, 0, PenaltyFeel::kHard, 0, "Oooops",
       true, 0},
      // Arcade: ten seconds, never below 0; the level stops at 0.
      {"Arcade, 30 s", GameMode::kArcade, 0, 30, true, 0, 0, PenaltyFeel::kLight, 20, "-10s", false,
       0},
      {"Arcade, 11 s", GameMode::kArcade, 0, 11, true, 0, 0, PenaltyFeel::kLight, 1, "-10s", false,
       0},
      {"Arcade, 10 s", GameMode::kArcade, 0, 10, true, 0, 0, PenaltyFeel::kLight, 0, "-10s", true,
       0},
      {"Arcade, 7 s", GameMode::kArcade, 0, 7, true, 0, 0, PenaltyFeel::kLight, 0, "-10s", true, 0},
      // Relax: one life.
      {"Relax, three lives", GameMode::kRelax, 3, 0, true, 2, 1, PenaltyFeel::kNone, 0, "Oooops",
       false, 2},
      {"Relax, one life", GameMode::kRelax, 1, 0, true, 0, 1, PenaltyFeel::kNone, 0, "Oooops", true,
       0},
      // Challenge: nothing at all, the streak included.
      {"Challenge", GameMode::kChallenge, 0, 90, false, 0, 0, PenaltyFeel::kNone, 90, nullptr,
       false, 0},
  };
  for (const Case& c : cases) {
    MatchState match = Prepared(c.mode);
    match.lifes = c.lifes;
    match.time_match = c.time;
    // A regular pop of the skull's colour first builds a streak of 1, so there is something to
    // lose; in Challenge the skull extends it to 2.
    Pop(match, BalloonAction::kRegular, 4);
    const TapResult tap = Pop(match, BalloonAction::kDeath, 4, 0, BalloonSize::kHuge);
    const match_rules::Penalty& p = tap.penalty;
    EXPECT_EQ(p.applies, c.applies) << c.what;
    EXPECT_EQ(p.lives_lost, c.lives_lost) << c.what;
    // Without a lost life first_life_lost has no meaning, so the values in those rows are not
    // compared.
    if (c.lives_lost > 0) {
      EXPECT_EQ(p.first_life_lost, c.first_life_lost) << c.what;
    }
    EXPECT_EQ(p.feel, c.feel) << c.what;
    EXPECT_EQ(match.time_match, c.time_after) << c.what;
    EXPECT_EQ(p.time_changed, c.mode == GameMode::kArcade) << c.what;
    if (p.time_changed) {
      // The full penalty is reported even when less time was left: from 7 s the clock stops at 0,
      // yet the bonus still reads -10.
      EXPECT_EQ(p.time_bonus, -10) << c.what;
    }
    // A std::string cannot be built from a null pointer, so a missing text becomes an empty one on
    // both sides and the comparison is by content.
    EXPECT_EQ(p.text ? std::string(p.text) : "", c.text ? std::string(c.text) : "") << c.what;
    EXPECT_EQ(p.ends, c.ends) << c.what;
    EXPECT_EQ(match.lifes, c.lifes_after) << c.what;
    // A punished streak is gone; Challenge keeps it.
    EXPECT_EQ(match.total_same_color, c.applies ? 0 : 2) << c.what;
    // Colour and count are cleared together; in Challenge both stay, with colour 4 still the
    // streak's.
    EXPECT_EQ(match.color_bonus, c.applies ? match_rules::kNoStreakColor : 4) << c.what;
    // A skull is never scored or praised.
    EXPECT_FALSE(tap.takes_points) << c.what;
    EXPECT_FALSE(tap.shows_combo) << c.what;
    // The regular balloon and the skull both count as exploded, in Challenge too, where the skull
    // brings no penalty.
    EXPECT_EQ(match.exploded_balloons, 2) << c.what;
  }
}

}  // namespace

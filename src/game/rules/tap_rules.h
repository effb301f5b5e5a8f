// What popping a balloon does: the streak, the points, the special balloons'
// actions and a skull's penalty by mode. BalloonTapped changes the match and
// returns what the game around it must do, so that the caller reports to the
// game flow, plays the sounds and shows the texts in the order listed here.
#pragma once

#include "game/rules/match_state.h"

namespace match_rules {

// The popped balloon, as its profile says.
struct TappedBalloon {
  quor::BalloonAction action = quor::BalloonAction::kRegular;
  quor::BalloonSize size = quor::BalloonSize::kTiny;
  int value = 0;
  int color_index = 0;
};

// A cap counter that a tap would have taken below zero: it stays at zero and
// the line is logged followed by the value.
struct CounterFault {
  const char* line = nullptr;
  int value = 0;
};

// How hard a skull's penalty feels: a hard one (all lives) plays the death
// sound and shakes the camera long, a light one (ten seconds) the fail sound
// and a short shake; both vibrate.
enum class PenaltyFeel { kNone, kHard, kLight };

// A skull's cost. In this order: the lives lost, one report each from
// `first_life_lost` down; the feel; the time reported with -10; the text;
// then the streak's reset reported.
struct Penalty {
  bool applies = false;  // false in Challenge: nothing at all happens
  int first_life_lost = 0;
  int lives_lost = 0;
  PenaltyFeel feel = PenaltyFeel::kNone;
  bool time_changed = false;
  int time_bonus = 0;
  const char* text = nullptr;  // not translated
  bool ends = false;           // the rules stop the match
};
inline constexpr int kSkullSeconds = 10;

struct TapResult {
  int streak = 0;  // the tap's multiplier
  bool takes_points = false;
  int points = 0;
  int life_won = -1;  // the index of the life won, from 0
  bool time_changed = false;
  int time_bonus = 0;  // seconds a time balloon added (the time itself is in the match)
  bool powerup = false;
  CounterFault fault;
  int bunch = 0;             // tiny balloons to release around the popped one
  bool repaint = false;      // every balloon in play takes the popped colour
  Penalty penalty;           // a skull: nothing below follows
  bool shows_combo = false;  // the streak and its praise word are shown
  bool unknown_action = false;
};

// Counts the pop, updates the streak and applies the balloon's action.
TapResult BalloonTapped(MatchState& match, const TappedBalloon& balloon);

}  // namespace match_rules

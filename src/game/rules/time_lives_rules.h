// Lives and time running down: what a balloon that gets away costs in each
// mode, and a counted second of the clock. Time never falls below zero; the
// game flow ends the match when it is told 0 seconds or life 0.
#pragma once

#include "game/rules/match_state.h"

namespace match_rules {

// What an escape costs, reported in this order.
struct EscapeResult {
  bool loses_life = false;  // report the life lost, `life_lost`
  int life_lost = 0;
  bool time_changed = false;  // report the time with -1
  bool ends = false;          // the rules stop the match
};
// A skull that gets away costs nothing; Relax has no penalty for escapes.
EscapeResult BalloonEscaped(MatchState& match, quor::BalloonAction action);

// One second of a clock mode gone. True when the time left is to be
// reported (down to 0, at which the game flow ends the match); false when it
// had already run out, so the rules stop the match.
bool OneSecondElapsed(MatchState& match);

}  // namespace match_rules

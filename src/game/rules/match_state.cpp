/*
 * Turns a game mode into its starting values and rebuilds the caller's match record from them, so
 * nothing carries over from an earlier match.
 */
#include "game/rules/match_state.h"

namespace match_rules {

using quor::GameMode;

ModeRules RulesOf(GameMode mode) {
  switch (mode) {
    case GameMode::kClassic:
      return {.lifes = kMaxLifes, .time_match = 0, .first_phase = 2, .has_clock = false};
    case GameMode::kArcade:
      return {.lifes = 0, .time_match = 60, .first_phase = 5, .has_clock = true};
    case GameMode::kChallenge:
      return {.lifes = 0, .time_match = 90, .first_phase = 3, .has_clock = true};
    case GameMode::kRelax:
      return {.lifes = kMaxLifes, .time_match = 0, .first_phase = 0, .has_clock = false};
    case GameMode::kNone:
      break;
  }
  // Reached for kNone or a value outside the enum: all zeros, no clock.
  return {};
}

void PrepareMatch(MatchState& match, GameMode mode) {
  const ModeRules rules = RulesOf(mode);
  // Must precede the assignments below, or it would wipe them.
  match = MatchState{};
  match.game_mode = mode;
  match.lifes = rules.lifes;
  match.time_match = rules.time_match;
  // A phase table row: Classic's 2 means at most 4 balloons alive, 16 in the phase.
  match.current_phase = rules.first_phase;
}

}  // namespace match_rules

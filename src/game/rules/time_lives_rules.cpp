/*
 * Takes lives or seconds off the match and tells the caller what to report.
 */
#include "game/rules/time_lives_rules.h"

namespace match_rules {

using quor::GameMode;

EscapeResult BalloonEscaped(MatchState& match, quor::BalloonAction action) {
  match.active_balloons -= 1;
  EscapeResult result;
  // Tested after the active count drops, so an escaped skull still frees its place for SpawnDue.
  if (action == quor::BalloonAction::kDeath) return result;
  if (RulesOf(match.game_mode).has_clock) {
    match.time_match -= 1;
    if (match.time_match <= 0) {
      match.time_match = 0;
      result.ends = true;
    }
    result.time_changed = true;
  } else if (match.game_mode == GameMode::kClassic) {
    match.lifes -= 1;
    result.loses_life = true;
    result.life_lost = match.lifes;
  }
  return result;
}

bool OneSecondElapsed(MatchState& match) {
  match.time_match -= 1;
  // From 1 the time reaches 0 and is still reported; the next call gets -1, restores 0 and returns
  // false.
  if (match.time_match >= 0) return true;
  match.time_match = 0;
  return false;
}

}  // namespace match_rules

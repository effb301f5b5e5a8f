/*
 * Applies a popped balloon to the match and gathers in a TapResult what the caller has to report
 * or show. BalloonTapped updates the counts and the streak first, so the multiplier already
 * includes this tap, then branches on the action. Drop gives back the places that TakeAction took
 * at spawn. A skull goes through SkullTapped, which charges by mode and clears the streak, and it
 * returns before shows_combo is set.
 */
#include "game/rules/tap_rules.h"

#include "game/rules/spawn_rules.h"
#include "game/rules/streak_rules.h"

namespace match_rules {

using quor::BalloonAction;
using quor::GameMode;

namespace {

// Lowers a cap counter; one below zero is set back to zero and reported.
void Drop(int& counter, const char* line, CounterFault& fault) {
  counter -= 1;
  if (counter < 0) {
    // Recorded before the reset, so the fault carries the negative value: -1 from a counter at 0.
    fault = {line, counter};
    counter = 0;
  }
}

Penalty SkullTapped(MatchState& match) {
  Penalty penalty;
  switch (match.game_mode) {
    case GameMode::kClassic:
      // Every life left goes at once, the last one reported ending the match.
      penalty.first_life_lost = match.lifes - 1;
      // Both fields are read before lifes is zeroed: 3 lives give first_life_lost 2 and lives_lost
      // 3, reported as 2, 1, 0.
      penalty.lives_lost = match.lifes > 0 ? match.lifes : 0;
      penalty.feel = PenaltyFeel::kHard;
      penalty.text = "Oooops";
      penalty.ends = true;
      match.lifes = 0;
      break;
    case GameMode::kArcade:
      match.time_match -= kSkullSeconds;
      // With 7 seconds left the result is -3, held at 0, and the match ends; the reported bonus is
      // still the full -10.
      if (match.time_match <= 0) {
        match.time_match = 0;
        penalty.ends = true;
      }
      penalty.feel = PenaltyFeel::kLight;
      penalty.time_changed = true;
      penalty.time_bonus = -kSkullSeconds;
      penalty.text = "-10s";
      break;
    case GameMode::kRelax:
      match.lifes -= 1;
      penalty.first_life_lost = match.lifes;
      penalty.lives_lost = 1;
      penalty.text = "Oooops";
      penalty.ends = match.lifes <= 0;
      break;
    case GameMode::kChallenge:
    case GameMode::kNone:
      return penalty;  // Challenge has no skulls to punish
  }
  penalty.applies = true;
  // Runs after UpdateCombo has counted the skull's colour, so the next tap starts a streak of one
  // whatever its colour.
  ResetCombo(match);
  return penalty;
}

}  // namespace

TapResult BalloonTapped(MatchState& match, const TappedBalloon& balloon) {
  match.active_balloons -= 1;
  match.exploded_balloons += 1;
  TapResult result;
  result.streak = UpdateCombo(match, balloon.color_index);
  const int n = result.streak;

  switch (balloon.action) {
    case BalloonAction::kRegular:
    case BalloonAction::kPoints:
      result.takes_points = true;
      result.points = balloon.value * n;
      break;
    case BalloonAction::kLife:
      match.lifes += 1;
      // Going from 2 lives to 3 wins the life at index 2. The missing lives and the on-screen
      // counter both fall by one, so TakeAction's cap stays in step.
      result.life_won = match.lifes - 1;
      Drop(match.balloons_on_screen_life, "ERROR: balloons_on_screen: life = ", result.fault);
      result.powerup = true;
      break;
    case BalloonAction::kBunch:
      // Stops at zero without reporting a fault, unlike the counters that go through Drop.
      if (match.balloons_on_screen_bunch > 0) match.balloons_on_screen_bunch -= 1;
      result.powerup = true;
      result.bunch = BunchCount(balloon.size);
      break;
    case BalloonAction::kTime:
      result.time_bonus = balloon.value * n;
      result.time_changed = true;
      match.time_match += result.time_bonus;
      Drop(match.balloons_on_screen_time, "ERROR: balloons_on_screen: time = ", result.fault);
      result.powerup = true;
      break;
    case BalloonAction::kChanger:
      Drop(match.balloons_on_screen_changer, "ERROR: balloons_on_screen: changer = ", result.fault);
      result.powerup = true;
      result.repaint = true;
      break;
    case BalloonAction::kArmor:
      break;  // no points of its own; the streak still counts it
    case BalloonAction::kDeath:
      result.penalty = SkullTapped(match);
      return result;
    default:
      result.unknown_action = true;
      return result;
  }
  result.shows_combo = true;
  return result;
}

}  // namespace match_rules

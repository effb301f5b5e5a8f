/*
 * Turns frame time and the caller's draws into the next balloon, with all state kept in the
 * MatchState passed in. SpawnDue gates the release and moves the phase on; DrawnAction proposes an
 * action, TakeAction caps it, and TakeSize and ValueOf work from what was kept. TakeAction has to
 * run before TakeSize, because a balloon turned regular takes its size from a different table.
 * CountCreated raises the counts that the next SpawnDue reads and sets the flag that makes it
 * change phase.
 */
#include "game/rules/spawn_rules.h"

#include "game/rules/level_tables.h"

namespace match_rules {

using quor::BalloonAction;
using quor::BalloonSize;
using quor::GameMode;
namespace tables = level_tables;

namespace {

const tables::ActionTable* ActionTableOf(GameMode mode) {
  switch (mode) {
    case GameMode::kClassic:
      return &tables::kProbActionClassic;
    case GameMode::kArcade:
      return &tables::kProbActionArcade;
    case GameMode::kChallenge:
      return &tables::kProbActionChallenge;
    case GameMode::kRelax:
    case GameMode::kNone:
      break;
  }
  return nullptr;  // every threshold counts as -1: the action repeats
}

std::size_t At(int index) {
  return static_cast<std::size_t>(index);
}

}  // namespace

bool SpawnDue(MatchState& match, float frame_delta) {
  match.generation_elapsed_time += frame_delta;
  const std::size_t p = At(match.current_phase);
  if (match.generation_elapsed_time < tables::kGenerationWaitTime[p] ||
      match.active_balloons >= tables::kMaxActiveBalloons[p]) {
    return false;  // the wait keeps growing: a freed place is filled at once
  }
  match.generation_elapsed_time = 0.0f;
  // Taken up only when a balloon is due, so the wait just ended was judged by the old phase's row.
  // On the last row the count still restarts, but the phase and velocity_increment stay as they
  // are.
  if (match.change_phase) {
    match.change_phase = false;
    match.balloons_in_phase = 0;
    if (match.current_phase < tables::kPhaseCount - 1) {
      match.current_phase += 1;
      match.velocity_increment += 1;
    }
  }
  return true;
}

BalloonAction DrawnAction(GameMode mode, BalloonAction last, float r) {
  const tables::ActionTable* table = ActionTableOf(mode);
  if (!table) return last;
  const auto& row = (*table)[At(quor::ToIndex(last))];
  // Thresholds are read as cumulative: in a row starting 0.5, 0.7, a draw of 0.6 passes over
  // action 0 and gives action 1. A column equal to the one before it can never be chosen.
  for (int a = 0; a < quor::kBalloonActionCount; ++a) {
    if (row[At(a)] >= r) return static_cast<BalloonAction>(a);
  }
  return last;
}

BalloonAction TakeAction(MatchState& match, BalloonAction action) {
  auto keep = [&](int& counter, int cap) {
    if (counter < cap) {
      ++counter;
      return action;
    }
    return BalloonAction::kRegular;
  };
  switch (action) {
    case BalloonAction::kLife:
      // With one life missing and one life balloon already on screen, 1 < 1 fails and the new one
      // becomes regular; with no life missing none is kept.
      action = keep(match.balloons_on_screen_life, kMaxLifes - match.lifes);
      break;
    case BalloonAction::kBunch:
      action = keep(match.balloons_on_screen_bunch, kMaxBalloonBunchInScreen);
      break;
    case BalloonAction::kArmor:
      action = keep(match.balloons_on_screen_armor, kMaxBalloonArmorInScreen);
      break;
    case BalloonAction::kTime:
      action = keep(match.balloons_on_screen_time, kMaxBalloonTimeInScreen);
      break;
    case BalloonAction::kChanger:
      action = keep(match.balloons_on_screen_changer, kMaxBalloonChangerInScreen);
      break;
    case BalloonAction::kRegular:
    case BalloonAction::kPoints:
    case BalloonAction::kDeath:
      break;  // no cap
  }
  // The kept action is stored, not the drawn one, so after a capped balloon the next draw uses the
  // regular row.
  match.last_action = action;
  return action;
}

BalloonSize TakeSize(MatchState& match, BalloonAction action, float r) {
  const auto& row = action == BalloonAction::kRegular
                        ? tables::kProbSizeBySize[At(quor::ToIndex(match.last_size))]
                        : tables::kProbSizeByAction[At(quor::ToIndex(action))];
  for (int s = 0; s < quor::kBalloonSizeCount; ++s) {
    if (row[At(s)] >= r) {
      // Special balloons store their size too, so they steer the size of the next regular one.
      match.last_size = static_cast<BalloonSize>(s);
      break;
    }
  }
  return match.last_size;
}

BalloonValue ValueOf(GameMode mode, BalloonAction action, BalloonSize size, int column) {
  const std::size_t s = At(quor::ToIndex(size));
  switch (action) {
    case BalloonAction::kRegular:
    case BalloonAction::kArmor:
      return {tables::kValueDepth[s], 0};
    case BalloonAction::kPoints: {
      // Two lookups: size and column give an index, and that index gives the amount.
      const int points = tables::kBonusAdd[At(tables::kBonusByAction[s][At(column)])];
      return {points, points};
    }
    case BalloonAction::kTime: {
      const int seconds = tables::kBonusTime[At(tables::kBonusByAction[s][At(column)])];
      return {seconds, seconds};
    }
    case BalloonAction::kDeath:
      return {tables::kDeathValue[At(quor::ToIndex(mode))], 0};
    case BalloonAction::kLife:
    case BalloonAction::kBunch:
    case BalloonAction::kChanger:
      break;
  }
  return {};
}

int BunchCount(BalloonSize size) {
  return tables::kBunchElements[At(quor::ToIndex(size))];
}

int BunchBalloonValue() {
  return tables::kValueDepth[At(quor::ToIndex(BalloonSize::kTiny))];
}

void CountCreated(MatchState& match) {
  match.balloons_in_phase += 1;
  match.active_balloons += 1;
  match.total_balloons += 1;
  // Tested after counting, with a strict comparison: for a phase total of 10 the 11th balloon sets
  // the flag, and the next due spawn becomes the first of the new phase.
  if (match.balloons_in_phase > tables::kTotalPhaseBalloons[At(match.current_phase)]) {
    match.change_phase = true;
  }
}

}  // namespace match_rules

/*
 * Compares by mode and keeps no state: in the three scoring modes 500 against a stored 500 is
 * false, 501 true.
 */
#include "game/rules/records.h"

namespace match_rules {

bool KeepsNewRecord(quor::GameMode mode, int stored_best, int level_best_points) {
  switch (mode) {
    case quor::GameMode::kClassic:
    case quor::GameMode::kArcade:
    case quor::GameMode::kChallenge:
      return stored_best < level_best_points;
    case quor::GameMode::kRelax:
    case quor::GameMode::kNone:
      break;
  }
  return false;
}

}  // namespace match_rules

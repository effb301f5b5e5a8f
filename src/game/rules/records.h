// The records a finished match can set: the best points and best combo of
// each mode.
#pragma once

#include "game/shared/game_types.h"

namespace match_rules {

// True when a match of `mode` whose best is `level_best_points` sets a new
// points record over `stored_best`: strictly above it, and only in Classic,
// Arcade and Challenge. The best combo is stored with a new points record
// and never alone.
bool KeepsNewRecord(quor::GameMode mode, int stored_best, int level_best_points);

}  // namespace match_rules

// The same-colour streak that multiplies a tap's points, and the praise words
// that long streaks earn.
#pragma once

#include "game/rules/match_state.h"

namespace match_rules {

// Counts a tap of `color_index` into the streak: one longer on the streak's
// colour, a new streak of one on any other (or when there is none). Returns
// the streak's length, the tap's multiplier.
int UpdateCombo(MatchState& match, int color_index);

// No streak: length 0, no colour.
void ResetCombo(MatchState& match);

// The praise word a streak of `streak` earns: its place in level_tables'
// kPraise (0 to 6), or -1 for a length without a word.
int PraiseIndex(int streak);

// Where the word at `index` shows, on a screen `half_height` world units
// from its centre to its top: longer streaks higher up.
float PraiseHeight(int index, float half_height);

}  // namespace match_rules

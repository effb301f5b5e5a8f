/*
 * Keeps the streak in the match's color_bonus and total_same_color, and places its praise words.
 */
#include "game/rules/streak_rules.h"

#include "game/rules/level_tables.h"

namespace match_rules {

int UpdateCombo(MatchState& match, int color_index) {
  if (match.color_bonus == kNoStreakColor || color_index != match.color_bonus) {
    match.color_bonus = color_index;
    match.total_same_color = 1;
  } else {
    match.total_same_color += 1;
  }
  return match.total_same_color;
}

void ResetCombo(MatchState& match) {
  match.total_same_color = 0;
  match.color_bonus = kNoStreakColor;
}

int PraiseIndex(int streak) {
  for (int i = 0; i < static_cast<int>(level_tables::kPraise.size()); ++i) {
    // An exact match, so a growing streak earns each word once, on reaching its length.
    if (level_tables::kPraise[static_cast<std::size_t>(i)].streak == streak) return i;
  }
  return -1;
}

float PraiseHeight(int index, float half_height) {
  // Steps of an eighth of the screen height: for half_height 4, index 0 gives -3 and index 6 gives
  // 3.
  return 2.0f * half_height / 8.0f * static_cast<float>(index + 1) - half_height;
}

}  // namespace match_rules

/*
 * Turns a mode or theme value into its name by bounds-checking it, then indexing a constant table.
 */
#include "game/shared/game_types.h"

#include <array>

namespace quor {

std::string_view GameModeName(GameMode mode) {
  // Entries follow the enumerator values, so kRelax (3) picks the fourth; reordering the enum
  // means reordering this table.
  static constexpr std::array<std::string_view, kGameModeCount> kNames = {
      "kClassic", "kArcade", "kChallenge", "kRelax", "kNone"};
  const int i = ToIndex(mode);
  return i >= 0 && i < kGameModeCount ? kNames[i] : std::string_view{};
}

std::string_view ThemeTypeName(ThemeType type) {
  static constexpr std::array<std::string_view, kThemeTypeCount> kNames = {
      "kDay",   "kHalloween", "kCottonCandy", "kXMas",  "kRaining",
      "kNight", "kTv80s",     "kPulp",        "kSunset"};
  const int i = ToIndex(type);
  return i >= 0 && i < kThemeTypeCount ? kNames[i] : std::string_view{};
}

}  // namespace quor

// The enumerations that no single class owns, shared by every subsystem.
// Records are indexed by GameMode; ThemeType is also the theme's index in the
// catalogue and the value stored in the save file.
#pragma once

#include <string_view>

namespace quor {

enum class GameMode : int { kClassic = 0, kArcade = 1, kChallenge = 2, kRelax = 3, kNone = 4 };
inline constexpr int kGameModeCount = 5;

enum class ThemeType : int {
  kDay = 0,
  kHalloween = 1,
  kCottonCandy = 2,
  kXMas = 3,
  kRaining = 4,
  kNight = 5,
  kTv80s = 6,
  kPulp = 7,
  kSunset = 8,
};
inline constexpr int kThemeTypeCount = 9;

// The enumerator's own name ("kClassic", "kDay"), as scene objects and log
// lines show it. Out-of-range values give "".
std::string_view GameModeName(GameMode mode);
std::string_view ThemeTypeName(ThemeType type);

constexpr int ToIndex(GameMode mode) {
  return static_cast<int>(mode);
}
constexpr int ToIndex(ThemeType type) {
  return static_cast<int>(type);
}

}  // namespace quor

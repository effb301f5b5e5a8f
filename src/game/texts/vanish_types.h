// Styles of a floating text and the colour-gradient presets they use.
#pragma once

namespace quor {

enum class VanishObjType : int {
  kPointsPositive = 0,
  kPointsNegative = 1,
  kMegaPoints = 2,
  kCross = 3,
  kCombo = 4,
  kSkull = 5,
};

enum class TextGradient : int { kPointsPositive = 0, kPointsNegative = 1, kMegaPoints = 2 };
inline constexpr int kTextGradientCount = 3;

}  // namespace quor

#include "platform/motion/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Four parabolas of equal steepness, shifted so that they meet at 1: at t = 1 the last gives
// 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 0.015625 + 0.984375.
float OutBounce(float t) {
  constexpr float kN1 = 7.5625f;
  constexpr float kD1 = 2.75f;
  if (t < 1.0f / kD1) return kN1 * t * t;
  if (t < 2.0f / kD1) {
    t -= 1.5f / kD1;
    return kN1 * t * t + 0.75f;
  }
  if (t < 2.5f / kD1) {
    t -= 2.25f / kD1;
    return kN1 * t * t + 0.9375f;
  }
  t -= 2.625f / kD1;
  return kN1 * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // Written as a negation so that NaN, which fails every comparison, also returns 0.
  if (!(t > 0.0f)) return 0.0f;
  // Needed for an exact end: kOutExpo's formula gives only 1 - 2^-10, about 0.999, at t = 1.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kOutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::kOutBounce:
      return OutBounce(t);
    case Ease::kInSine:
      return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
  }
  return t;
}

}  // namespace engine

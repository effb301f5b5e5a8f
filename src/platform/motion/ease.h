// Ease curves: map linear progress t in [0, 1] to eased progress. Every curve
// gives exactly 0 at t = 0 and exactly 1 at t = 1, so a tween lands on its end.
#pragma once

namespace engine {

enum class Ease {
  kLinear,
  kOutExpo,    // the default: fast start, long soft landing
  kOutBounce,  // drops onto the end and bounces three times
  kInSine,     // slow start
};

// t is clamped to [0, 1] (NaN counts as 0).
float EaseValue(Ease ease, float t);

}  // namespace engine

// Frame timing as the game reads it. `delta_time` is the length of the frame
// being run (inside FixedUpdate it is the fixed step); `time` is game time, the
// sum of the frame deltas; `real_time_since_startup` is wall-clock time the
// backend reported, unclamped.
#pragma once

#include <cstdint>

namespace engine {

inline constexpr float kFixedStep = 0.02f;

struct Time {
  float delta_time = 0.0f;
  float fixed_delta_time = kFixedStep;
  double time = 0.0;
  double real_time_since_startup = 0.0;
  std::int64_t frame_count = 0;
  std::int64_t fixed_step_count = 0;
  bool in_fixed_step = false;
};

}  // namespace engine

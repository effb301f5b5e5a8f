// INTEGRATION POINT with the motion module (tweens, sequences, delayed and
// repeating calls). The engine reaches motion only through this adapter: the
// frame loop calls Tick once per frame, the camera calls Shake, and destroyed
// owners are stopped through StopAllOf. Until the motion module is merged this
// adapter is inert: Tick advances nothing and Shake leaves the position as it
// is. Wiring it in means owning an engine::Motion here and forwarding.
#pragma once

#include "platform/core/math.h"

namespace engine {

class MotionPort {
 public:
  void Tick(float delta_time);
  // Shakes *position by up to `amount` for `duration` seconds, then restores it.
  void Shake(const void* owner, Vec3* position, Vec3 amount, float duration);
  void StopAllOf(const void* owner);
};

}  // namespace engine

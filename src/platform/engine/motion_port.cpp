#include "platform/engine/motion_port.h"

namespace engine {

// Placeholder until the motion module lands: nothing to advance.
void MotionPort::Tick(float) {}
void MotionPort::Shake(const void*, Vec3*, Vec3, float) {}
void MotionPort::StopAllOf(const void*) {}

}  // namespace engine

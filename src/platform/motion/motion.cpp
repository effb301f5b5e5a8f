/*
 * Runs sequences before the invoker, so a zero-delay call scheduled by a resuming sequence fires
 * within the same Tick.
 */
#include "platform/motion/motion.h"

namespace engine {

void Motion::Tick(float dt) {
  sequences_.Advance(dt);
  tweens_.Advance(dt);
  invoker_.Advance(dt);
}

void Motion::StopAllOf(const void* owner) {
  sequences_.StopAll(owner);
  tweens_.StopByOwner(owner);
  invoker_.CancelAll(owner);
}

void Motion::Clear() {
  sequences_.StopEverything();
  tweens_.StopAll();
  invoker_.CancelEverything();
}

}  // namespace engine

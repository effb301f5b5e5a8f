// Everything that moves on its own between frames: tweens, sequences and
// delayed calls. One per engine; the frame loop calls Tick once per frame,
// after the behaviours' Update and before drawing.
//
// Owners are opaque keys (a scene object, a behaviour): never dereferenced,
// only compared, so anything can own motion and StopAllOf can end it all.
#pragma once

#include "platform/motion/invoker.h"
#include "platform/motion/sequence.h"
#include "platform/motion/tweens.h"

namespace engine {

class Motion {
 public:
  Tweens& tweens() { return tweens_; }
  Sequences& sequences() { return sequences_; }
  Invoker& invoker() { return invoker_; }
  const Tweens& tweens() const { return tweens_; }
  const Sequences& sequences() const { return sequences_; }
  const Invoker& invoker() const { return invoker_; }

  // Resumes the sequences whose wait is over, then advances the tweens, then
  // fires the delayed calls that are due. Allocates nothing.
  void Tick(float dt);

  // Stops the owner's tweens and sequences and cancels its calls.
  void StopAllOf(const void* owner);
  // Everything, for a scene being torn down or a test fixture.
  void Clear();

 private:
  Tweens tweens_;
  Sequences sequences_;
  Invoker invoker_;
};

}  // namespace engine

// A floating feedback object: shown at full opacity for a while, then faded
// out in steps of 0.1 every 0.1 s, after which it gives its slot back to the
// floating-text pool. The timing (a delayed Wait, then a repeating Decrease)
// runs on the engine's delayed calls, owned by this object, so a new showing
// or StopCurrentInstance cancels whatever is still scheduled.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

class VanishingObject : public engine::Behaviour {
 public:
  enum class State : int { kDisabled = 0, kWaiting = 1, kDecreasing = 2 };

  static constexpr float kDecreaseRate = 0.1f;
  static constexpr float kDecreaseStep = 0.1f;

  void Start() override;
  void OnDestroy() override;

  // Places the object, schedules the fade after `wait_time` and shows it.
  void ChangeToWait(engine::Vec3 position, float wait_time);
  // Starts the fade.
  void Wait();
  // Cancels whatever is scheduled and hides the object.
  void StopCurrentInstance();
  // One fade step.
  virtual void Decrease() {}

  State state() const { return state_; }
  int ft_index() const { return ft_index_; }

 protected:
  // The label's own part of the first-active step.
  virtual void OnFirstActive() {}
  void Initialise();

  int ft_index_ = -1;
  State state_ = State::kDisabled;
  bool initialised_ = false;
};

/*
 * Times a floating object's showing: ChangeToWait schedules Wait, which starts the repeating
 * Decrease, and state_ records which call is pending so StopCurrentInstance can cancel it.
 */
#include "game/texts/vanishing_object.h"

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace {
constexpr const char* kWaitCall = "Wait";
// VanishingText::FadeStep cancels this call by the same literal, so the spellings must match.
constexpr const char* kDecreaseCall = "Decrease";
}  // namespace

void VanishingObject::Start() {
  Initialise();
}

void VanishingObject::Initialise() {
  // SetText may get here before Start does; without this guard a later Start would reset ft_index_
  // and state_ mid-showing.
  if (initialised_) return;
  initialised_ = true;
  ft_index_ = -1;
  state_ = State::kDisabled;
  OnFirstActive();
}

void VanishingObject::OnDestroy() {
  engine().motion().StopAllOf(this);
}

void VanishingObject::ChangeToWait(engine::Vec3 position, float wait_time) {
  transform().position = position;
  state_ = State::kWaiting;
  engine().motion().invoker().Invoke(this, kWaitCall, wait_time, [this] { Wait(); });
  object().SetActive(true);
}

void VanishingObject::Wait() {
  engine().motion().invoker().InvokeRepeating(this, kDecreaseCall, 0.0f, kDecreaseRate,
                                              [this] { Decrease(); });
  state_ = State::kDecreasing;
}

void VanishingObject::StopCurrentInstance() {
  engine::Invoker& invoker = engine().motion().invoker();
  if (state_ == State::kDecreasing) invoker.Cancel(this, kDecreaseCall);
  if (state_ == State::kWaiting) invoker.Cancel(this, kWaitCall);
  object().SetActive(false);
  state_ = State::kDisabled;
}

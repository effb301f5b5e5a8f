/*
 * Holds delayed and repeating calls in reusable slots and runs a callback once its due time is
 * reached. Scheduling takes a slot index from the free list; Advance adds the frame time to the
 * pending slots, fires those that are due and returns spent ones to the list. Cancelling frees a
 * slot at once, except while its callback runs, when Advance frees it after the callback returns.
 */
#include "platform/motion/invoker.h"

#include <string>

#include "platform/motion/motion_log.h"
#include "platform/motion/slot_pool.h"

namespace engine {
namespace {

// Slack when comparing elapsed time with a due time, so a period that is a
// whole number of frames ends on that frame despite float rounding of dt.
constexpr double kTimeSlack = 1e-6;

double NonNegative(float seconds) {
  return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

}  // namespace

Invoker::Invoker() {
  Grow();
}

void Invoker::Invoke(const void* owner, std::string_view name, float delay,
                     std::function<void()> fn) {
  Schedule(owner, name, delay, false, 0.0f, std::move(fn));
}

void Invoker::InvokeRepeating(const void* owner, std::string_view name, float delay, float rate,
                              std::function<void()> fn) {
  Schedule(owner, name, delay, true, rate, std::move(fn));
}

void Invoker::Schedule(const void* owner, std::string_view name, float delay, bool repeating,
                       float rate, std::function<void()> fn) {
  if (!fn) return;
  if (free_.empty()) Grow();
  const std::uint32_t index = free_.back();
  free_.pop_back();
  if (index >= high_) high_ = index + 1;
  Slot& s = slots_[index];
  s.state = State::kPending;
  s.repeating = repeating;
  // Between frames the next Advance only clears this flag, so that Advance becomes time 0 of the
  // delay.
  s.fresh = !advancing_;
  s.busy = false;
  // Marks a call made from a callback so the running pass skips it, even when its slot lies
  // further along the loop.
  s.pass = advancing_ ? pass_ : 0;
  s.owner = owner;
  s.name = SmallName(name);
  s.elapsed = 0.0;
  s.due = NonNegative(delay);
  s.rate = NonNegative(rate);
  s.fn = std::move(fn);
  ++pending_;
  ++used_;
}

void Invoker::Advance(float dt) {
  if (used_ == 0) return;
  // 0 is the mark of calls scheduled between frames, so the counter skips it on wrapping.
  if (++pass_ == 0) pass_ = 1;
  advancing_ = true;
  for (std::size_t i = 0; i < high_; ++i) {
    Slot& s = slots_[i];
    if (s.state != State::kPending || s.busy || s.pass == pass_) continue;
    if (s.fresh) {
      s.fresh = false;
    } else {
      s.elapsed += dt;
    }
    // Catches up on a long frame: with due 0.1, rate 0.1 and elapsed 0.25 it fires for 0.1 and
    // 0.2, then stops with due at 0.3.
    while (s.state == State::kPending && s.elapsed + kTimeSlack >= s.due) {
      if (!s.repeating) {
        s.state = State::kCancelled;  // spent: no longer reported as invoking
        --pending_;
      }
      s.busy = true;
      s.fn();
      s.busy = false;
      if (s.state != State::kPending) break;
      // Adding a rate of 0 would leave the call due forever in this loop; zeroing both times makes
      // it due again at the next Advance instead.
      if (s.rate <= 0.0) {  // once per frame
        s.elapsed = 0.0;
        s.due = 0.0;
        break;
      }
      s.due += s.rate;
    }
    // Release clears fn, so it has to wait until the callback has returned.
    if (s.state == State::kCancelled) Release(i);
  }
  advancing_ = false;
  TrimHighMark(slots_, high_);
}

void Invoker::CancelSlot(std::size_t index) {
  Slot& s = slots_[index];
  if (s.state != State::kPending) return;
  --pending_;
  ReleaseUnlessBusy(s, State::kCancelled, [&] { Release(index); });
}

// The caller has already lowered pending_; only the slot itself is given back here.
void Invoker::Release(std::size_t index) {
  Slot& s = slots_[index];
  s.state = State::kFree;
  s.owner = nullptr;
  s.fn = nullptr;
  ReturnSlot(index, free_, used_, high_);
}

void Invoker::Cancel(const void* owner, std::string_view name) {
  if (pending_ == 0) return;
  const SmallName key(name);
  for (std::size_t i = 0; i < high_; ++i) {
    if (slots_[i].owner == owner && slots_[i].name == key) CancelSlot(i);
  }
}

void Invoker::CancelAll(const void* owner) {
  if (pending_ == 0) return;
  for (std::size_t i = 0; i < high_; ++i) {
    if (slots_[i].owner == owner) CancelSlot(i);
  }
}

void Invoker::CancelEverything() {
  for (std::size_t i = 0; i < high_; ++i)
    CancelSlot(i);
}

bool Invoker::IsInvoking(const void* owner, std::string_view name) const {
  if (pending_ == 0) return false;
  const SmallName key(name);
  for (std::size_t i = 0; i < high_; ++i) {
    const Slot& s = slots_[i];
    if (s.state == State::kPending && s.owner == owner && s.name == key) return true;
  }
  return false;
}

void Invoker::Grow() {
  GrowSlots(slots_, free_, kReservedSlots, "call");
}

}  // namespace engine

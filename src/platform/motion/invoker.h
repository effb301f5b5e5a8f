// Delayed and repeating calls, by owner and name.
//
// Timing follows the tweens': a call scheduled between frames counts its
// delay from the next Advance (which fires it when the delay is 0); one
// scheduled from a callback during Advance counts from that Advance. A
// repeating call first fires after its delay, then every `rate` seconds, due
// times being summed in double so a long run does not drift; when a frame is
// longer than the rate it fires once per period that frame covered. A rate
// of 0 or less fires once per frame. So InvokeRepeating(delay 0, rate 0.1)
// made during a frame fires in that frame and nine more times in the
// following 59 frames of 1/60 s; a delay shorter than a frame fires on the
// next frame.
//
// Callbacks may schedule and cancel calls, including their own. Several
// calls may share a name on one owner; Cancel ends all of them.
//
// Storage: 128 slots reserved, grown (with a log line) only when exceeded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/motion/small_name.h"

namespace engine {

class Invoker {
 public:
  static constexpr std::size_t kReservedSlots = 128;

  Invoker();
  Invoker(const Invoker&) = delete;
  Invoker& operator=(const Invoker&) = delete;

  // The name is copied.
  void Invoke(const void* owner, std::string_view name, float delay, std::function<void()> fn);
  void InvokeRepeating(const void* owner, std::string_view name, float delay, float rate,
                       std::function<void()> fn);
  void Cancel(const void* owner, std::string_view name);
  void CancelAll(const void* owner);
  void CancelEverything();
  bool IsInvoking(const void* owner, std::string_view name) const;
  std::size_t PendingCount() const { return pending_; }

  void Advance(float dt);

 private:
  enum class State : std::uint8_t { kFree, kPending, kCancelled };
  struct Slot {
    State state = State::kFree;
    bool repeating = false;
    bool fresh = false;
    bool busy = false;
    std::uint32_t pass = 0;
    const void* owner = nullptr;
    SmallName name;
    double elapsed = 0.0;
    double due = 0.0;
    double rate = 0.0;
    std::function<void()> fn;
  };

  void Schedule(const void* owner, std::string_view name, float delay, bool repeating, float rate,
                std::function<void()> fn);
  void CancelSlot(std::size_t index);
  void Release(std::size_t index);
  void Grow();

  std::deque<Slot> slots_;  // a deque: growing never moves a slot whose callback runs
  std::vector<std::uint32_t> free_;
  std::size_t high_ = 0;  // one past the highest slot in use: loops stop there
  std::size_t pending_ = 0;
  std::size_t used_ = 0;
  std::uint32_t pass_ = 0;
  bool advancing_ = false;
};

}  // namespace engine

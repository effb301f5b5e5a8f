// Sequences: routines that run across frames, written as coroutines.
//
//   Sequence Blink(Label* label) {
//     for (;;) {
//       label->visible = !label->visible;
//       co_await WaitSeconds(0.5f);
//     }
//   }
//   motion.sequences().Start(this, "Blink", Blink(&label_));
//
// Start runs the first step at once, up to the first wait. Each Advance
// resumes the sequences whose wait is over, on the calling (main) thread.
// A wait begun between frames counts from the next Advance, which never
// resumes it; a wait begun during Advance counts from that Advance. So
// `co_await NextFrame()` and `co_await WaitSeconds(0)` both resume on the
// next frame, and WaitSeconds(t) resumes on the first frame at least t
// seconds later (elapsed time is summed in double per wait).
//
// Stopping abandons a sequence at its wait: it never resumes, and its frame
// (with its locals) is destroyed. A sequence may stop itself or any other
// from its own body, from a tween callback or a delayed call; a sequence
// stopping itself runs on to its next wait and is destroyed there. A
// sequence that finishes is removed. Several sequences may share a name on
// one owner; Stop ends all of them.
//
// Storage: 64 entries reserved, grown (with a log line) only when exceeded.
// Coroutine frames come from a pool of fixed blocks reserved once, at the
// first sequence made in the process, so starting a sequence during play
// allocates nothing; a frame larger than a block, or one made while every
// block is taken, comes from the heap (logged once). Advance allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/motion/coroutine_compat.h"
#include "platform/motion/small_name.h"

namespace engine {

// The return type of a sequence function. Owns the coroutine until it is
// handed to Sequences::Start; a Sequence never started is simply destroyed.
class Sequence {
 public:
  struct promise_type {
    double wait_seconds = 0.0;    // set by the awaitable the routine is suspended on
    const bool* until = nullptr;  // with WaitForFlag: the flag that ends the wait

    Sequence get_return_object() {
      return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    // Frames from the sequence frame pool (see Storage above).
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

 private:
  friend class Sequences;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle Release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

  Handle handle_;
};

// co_await WaitSeconds(t): resume on the first frame at least t seconds on.
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s > 0.0f ? s : 0.0f) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait_seconds = seconds; }
  void await_resume() const noexcept {}
  double seconds;
};

// co_await NextFrame(): resume on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait_seconds = 0.0; }
  void await_resume() const noexcept {}
};

// co_await WaitForFlag(flag, poll): resume once `flag` is true, looking at it
// on the first frame at least `poll` seconds on and every `poll` seconds
// after, as a loop of WaitSeconds(poll) would; no wait at all when it is
// already true. The flag must outlive the wait.
struct WaitForFlag {
  WaitForFlag(const bool& watched, float every)
      : flag(&watched), poll(WaitSeconds(every).seconds) {}
  bool await_ready() const noexcept { return *flag; }
  void await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait_seconds = poll;
    h.promise().until = flag;
  }
  void await_resume() const noexcept {}
  const bool* flag;
  double poll;
};

class Sequences {
 public:
  static constexpr std::size_t kReservedEntries = 64;

  Sequences();
  ~Sequences();
  Sequences(const Sequences&) = delete;
  Sequences& operator=(const Sequences&) = delete;

  // The name is copied.
  void Start(const void* owner, std::string_view name, Sequence sequence);
  void Stop(const void* owner, std::string_view name);
  void StopAll(const void* owner);
  void StopEverything();
  bool IsRunning(const void* owner, std::string_view name) const;
  std::size_t RunningCount() const { return running_; }

  void Advance(float dt);

 private:
  enum class State : std::uint8_t { kFree, kWaiting, kStopped };
  struct Entry {
    State state = State::kFree;
    bool fresh = false;      // wait begun between frames: next Advance is its time 0
    bool resuming = false;   // its body is running now
    std::uint32_t pass = 0;  // Advance pass in which its current wait began
    const void* owner = nullptr;
    SmallName name;
    Sequence::Handle handle;
    double elapsed = 0.0;
  };

  void Resume(std::size_t index);
  void StopEntry(std::size_t index);
  void Release(std::size_t index);
  std::size_t Acquire();

  // Resuming a body may start sequences and grow this vector, so entries are
  // always reached by index, never held by reference across a resume.
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> free_;
  std::size_t running_ = 0;
  std::uint32_t pass_ = 0;
  bool advancing_ = false;
};

}  // namespace engine

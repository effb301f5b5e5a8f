#include "platform/motion/sequence.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "platform/motion/motion_log.h"

namespace engine {
namespace {

// Slack when comparing elapsed time with a wait, so a wait that is a whole
// number of frames ends on that frame despite float rounding of dt.
constexpr double kTimeSlack = 1e-6;

// Fixed blocks for coroutine frames, on the main thread only. Sized for the
// game's longest routines in a sanitised debug build.
class FramePool {
 public:
  static constexpr std::size_t kBlockSize = 2048;
  static constexpr std::size_t kBlocks = 64;

  // Never destroyed: frames may be released by objects that outlive any
  // static destructor order.
  static FramePool& Shared() {
    static FramePool* pool = new FramePool;
    return *pool;
  }

  void* Take(std::size_t size) {
    if (size <= kBlockSize && !free_.empty()) {
      void* block = free_.back();
      free_.pop_back();
      return block;
    }
    if (!warned_) {
      warned_ = true;
      MotionLog("motion: a sequence frame of " + std::to_string(size) +
                " bytes comes from the heap (pool blocks: " + std::to_string(kBlockSize) +
                " bytes, " + std::to_string(free_.size()) + " free)");
    }
    return ::operator new(size);
  }

  void Give(void* frame, std::size_t size) noexcept {
    const auto* p = static_cast<const std::byte*>(frame);
    if (p >= storage_.get() && p < storage_.get() + kBlockSize * kBlocks) {
      free_.push_back(frame);  // never grows: it held every block once
      return;
    }
    ::operator delete(frame, size);
  }

 private:
  FramePool() : storage_(new std::byte[kBlockSize * kBlocks]) {
    free_.reserve(kBlocks);
    for (std::size_t i = kBlocks; i-- > 0;)
      free_.push_back(storage_.get() + i * kBlockSize);
  }

  std::unique_ptr<std::byte[]> storage_;
  std::vector<void*> free_;
  bool warned_ = false;
};

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  return FramePool::Shared().Take(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  FramePool::Shared().Give(frame, size);
}

void Sequence::promise_type::unhandled_exception() noexcept {
  MotionLog("motion: a sequence threw; stopping the game");
  std::terminate();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.Release();
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

Sequences::Sequences() {
  entries_.reserve(kReservedEntries);
  free_.reserve(kReservedEntries);
}

Sequences::~Sequences() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

std::size_t Sequences::Acquire() {
  if (free_.empty()) {
    const std::size_t index = entries_.size();
    if (index == entries_.capacity()) {
      entries_.reserve(index * 2);
      free_.reserve(index * 2);
      MotionLog("motion: sequence entries grew from " + std::to_string(index) + " to " +
                std::to_string(index * 2));
    }
    entries_.emplace_back();
    return index;
  }
  const std::size_t index = free_.back();
  free_.pop_back();
  return index;
}

void Sequences::Start(const void* owner, std::string_view name, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return;
  const std::size_t index = Acquire();
  Entry& e = entries_[index];
  e.state = State::kWaiting;
  e.owner = owner;
  e.name = SmallName(name);
  e.handle = h;
  ++running_;
  Resume(index);
}

void Sequences::Resume(std::size_t index) {
  Sequence::Handle h = entries_[index].handle;
  entries_[index].resuming = true;
  h.resume();
  // The body may have started sequences: entries_ may have moved.
  Entry& e = entries_[index];
  e.resuming = false;
  if (h.done() || e.state == State::kStopped) {
    Release(index);
    return;
  }
  e.elapsed = 0.0;
  e.fresh = !advancing_;
  e.pass = advancing_ ? pass_ : 0;
}

void Sequences::Advance(float dt) {
  if (running_ == 0) return;
  if (++pass_ == 0) pass_ = 1;
  advancing_ = true;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.state != State::kWaiting || e.resuming || e.pass == pass_) continue;
    if (e.fresh) {  // time 0 of a wait begun between frames
      e.fresh = false;
      continue;
    }
    e.elapsed += dt;
    Sequence::promise_type& promise = e.handle.promise();
    if (e.elapsed + kTimeSlack < promise.wait_seconds) continue;
    if (promise.until != nullptr) {
      if (!*promise.until) {  // looked and not yet: the next poll counts from now
        e.elapsed = 0.0;
        continue;
      }
      promise.until = nullptr;
    }
    Resume(i);
  }
  advancing_ = false;
}

void Sequences::StopEntry(std::size_t index) {
  Entry& e = entries_[index];
  if (e.state != State::kWaiting) return;
  if (e.resuming) {
    // Its body is on the stack: it is destroyed at its next wait.
    e.state = State::kStopped;
    --running_;
    return;
  }
  Release(index);
}

void Sequences::Release(std::size_t index) {
  Entry& e = entries_[index];
  if (e.state == State::kWaiting) --running_;
  Sequence::Handle h = e.handle;
  e = Entry{};
  free_.push_back(static_cast<std::uint32_t>(index));
  // Last: destroying the frame runs the body's destructors, which may start
  // or stop sequences.
  h.destroy();
}

void Sequences::Stop(const void* owner, std::string_view name) {
  if (running_ == 0) return;
  const SmallName key(name);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].owner == owner && entries_[i].name == key) StopEntry(i);
  }
}

void Sequences::StopAll(const void* owner) {
  if (running_ == 0) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].owner == owner) StopEntry(i);
  }
}

void Sequences::StopEverything() {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    StopEntry(i);
}

bool Sequences::IsRunning(const void* owner, std::string_view name) const {
  if (running_ == 0) return false;
  const SmallName key(name);
  for (const Entry& e : entries_) {
    if (e.state == State::kWaiting && e.owner == owner && e.name == key) return true;
  }
  return false;
}

}  // namespace engine

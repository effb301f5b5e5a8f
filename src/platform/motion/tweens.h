// Tweens: values that travel from a start to an end over a time, shaped by an
// ease curve, with a callback at every step and one at the end.
//
// Timing. A tween started between frames counts its time from the next
// Advance: that Advance steps it at progress 0, and each later one adds its
// dt. A tween started from a callback during Advance begins on the next
// Advance with dt already counted, and is not stepped in the pass that started
// it. Elapsed time is kept per tween in double, and progress is measured
// against it, so long tweens do not drift. The last step passes exactly the
// end value, then on_end runs once.
//
// Callbacks may start and stop any tween, including the one being run (its
// storage stays valid until the callback returns). Stop never calls on_end.
//
// Targets (Vec3*) belong to scene objects that live for the whole run. A new
// move-to, scale-from or shake on a target that already runs one of the same
// kind replaces it; scale-from and shake keep the rest value of the one they
// replace, so overlapping pops and shakes never leave an object off its rest.
//
// Storage: 256 slots reserved up front, reused; more are added (and a line
// logged) only when that many run at once. Starting a tween allocates nothing
// beyond what the callbacks themselves need (a std::function holding a small
// capture, such as `this` and an index, does not allocate).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/motion/ease.h"
#include "platform/motion/small_name.h"

namespace engine {

struct TweenParams {
  float duration = 1.0f;  // seconds; 0 lands on the end at the first step
  float delay = 0.0f;     // seconds before the first step
  Ease ease = Ease::kOutExpo;
  std::string_view name = {};  // copied; used by StopByName
};

using TweenId = std::uint32_t;  // 0 = none
inline constexpr TweenId kNoTween = 0;

class Tweens {
 public:
  static constexpr std::size_t kReservedSlots = 256;

  Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  TweenId Value(const void* owner, float from, float to, TweenParams params,
                std::function<void(float)> on_step, std::function<void()> on_end = {});
  TweenId Value(const void* owner, Vec2 from, Vec2 to, TweenParams params,
                std::function<void(Vec2)> on_step, std::function<void()> on_end = {});
  TweenId Value(const void* owner, Color from, Color to, TweenParams params,
                std::function<void(Color)> on_step, std::function<void()> on_end = {});
  // Moves *position from where it is when the tween begins to `to`.
  TweenId MoveTo(const void* owner, Vec3* position, Vec3 to, TweenParams params,
                 std::function<void()> on_end = {});
  // Jumps *scale to `from` when the tween begins and brings it back to the
  // scale it had when this was called.
  TweenId ScaleFrom(const void* owner, Vec3* scale, Vec3 from, TweenParams params,
                    std::function<void()> on_end = {});
  // Shakes *position around where it is by up to `amount` on each axis, the
  // offsets dying away along the ease curve; ends exactly at the start. The
  // offsets are a fixed pattern of sines: no random numbers are drawn.
  TweenId Shake(const void* owner, Vec3* position, Vec3 amount, TweenParams params,
                std::function<void()> on_end = {});

  // Stopping leaves the target where it is, except a shake, which puts its
  // target back at rest.
  void Stop(TweenId id);
  void StopByOwner(const void* owner);
  void StopByName(const void* owner, std::string_view name);
  void StopAll();

  bool IsRunning(TweenId id) const;
  std::size_t RunningCount() const { return running_; }
  std::size_t SlotCount() const { return slots_.size(); }

  void Advance(float dt);

 private:
  enum class Kind : std::uint8_t { kFloat, kVec2, kColor, kMove, kScaleFrom, kShake };
  enum class State : std::uint8_t { kFree, kRunning, kEnding, kStopped };

  struct Slot {
    State state = State::kFree;
    Kind kind = Kind::kFloat;
    Ease ease = Ease::kOutExpo;
    bool begun = false;      // past its delay: start values captured
    bool fresh = false;      // started between frames: next Advance counts as time 0
    bool busy = false;       // one of its callbacks is running
    std::uint32_t pass = 0;  // Advance pass that started it, when started from a callback
    TweenId id = kNoTween;
    const void* owner = nullptr;
    SmallName name;
    double elapsed = 0.0;
    double delay = 0.0;
    double duration = 0.0;
    float from[4] = {};
    float to[4] = {};
    Vec3* target = nullptr;
    std::function<void(float)> step_float;
    std::function<void(Vec2)> step_vec2;
    std::function<void(Color)> step_color;
    std::function<void()> on_end;
  };

  Slot& Acquire(const void* owner, Kind kind, const TweenParams& params);
  void Begin(Slot& slot);
  void Apply(Slot& slot, float progress, bool at_end);
  void StopSlot(std::size_t index);
  void Release(std::size_t index);
  void ReplaceOnTarget(Kind kind, const Vec3* target, Slot* keep_rest_in);
  void Grow();

  std::deque<Slot> slots_;  // a deque: growing never moves a slot whose callback runs
  std::vector<std::uint32_t> free_;
  std::size_t high_ = 0;     // one past the highest slot in use: loops stop there
  std::size_t running_ = 0;  // slots in kRunning
  std::size_t used_ = 0;     // slots not kFree
  TweenId next_id_ = 1;
  std::uint32_t pass_ = 0;
  bool advancing_ = false;
};

}  // namespace engine

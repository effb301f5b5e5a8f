/*
 * Runs timed changes of values, positions and scales, plus shakes, in reusable slots. A start
 * method fills a slot through Acquire; Advance then ages the running slots, waits out their
 * delays, eases their progress and has Apply call the step callback or write the target. Begin
 * marks the end of the delay, captures start values and stops a begun tween of the same kind on
 * the same target. Tweens that reach their end run on_end, stopped ones do not, and both give the
 * slot back through Release. Targets are raw pointers, so they must stay valid until the tween
 * ends or is stopped.
 */
#include "platform/motion/tweens.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/motion/motion_log.h"
#include "platform/motion/slot_pool.h"

namespace engine {
namespace {

// Slack when comparing elapsed time with a due time, so a duration that is a
// whole number of frames ends on that frame despite float rounding of dt.
constexpr double kTimeSlack = 1e-6;

// Shake pattern: a different frequency and phase per axis, so the offset
// wanders instead of moving along a line.
constexpr float kShakeHz[3] = {19.0f, 23.0f, 17.0f};
constexpr float kShakePhase[3] = {0.0f, 1.3f, 2.6f};

// Negative and NaN times both become 0, since neither compares greater than 0.
double NonNegative(float seconds) {
  return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

void Store(float* out, Vec2 v) {
  out[0] = v.x;
  out[1] = v.y;
}
void Store(float* out, Vec3 v) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = v.z;
}
void Store(float* out, Color c) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

}  // namespace

Tweens::Tweens() {
  Grow();
}

// Sets everything but the end points and callbacks, which the caller fills in. Release has nulled
// the callbacks of a reused slot, so only those the new tween sets can run.
Tweens::Slot& Tweens::Acquire(const void* owner, Kind kind, const TweenParams& params) {
  if (free_.empty()) Grow();
  const std::uint32_t index = free_.back();
  free_.pop_back();
  if (index >= high_) high_ = index + 1;
  Slot& s = slots_[index];
  s.state = State::kRunning;
  s.kind = kind;
  s.ease = params.ease;
  s.begun = false;
  // Between frames the next Advance counts as time 0: with duration 0.5 and frames of 0.25 the
  // tween sees 0, 0.25 and 0.5, and ends on the third Advance.
  s.fresh = !advancing_;
  s.busy = false;
  s.pass = advancing_ ? pass_ : 0;
  s.id = next_id_++;
  if (next_id_ == kNoTween) next_id_ = 1;
  s.owner = owner;
  s.name = SmallName(params.name);
  s.elapsed = 0.0;
  s.delay = NonNegative(params.delay);
  s.duration = NonNegative(params.duration);
  s.target = nullptr;
  ++running_;
  ++used_;
  return s;
}

TweenId Tweens::Value(const void* owner, float from, float to, TweenParams params,
                      std::function<void(float)> on_step, std::function<void()> on_end) {
  Slot& s = Acquire(owner, Kind::kFloat, params);
  s.from[0] = from;
  s.to[0] = to;
  s.step_float = std::move(on_step);
  s.on_end = std::move(on_end);
  return s.id;
}

TweenId Tweens::Value(const void* owner, Vec2 from, Vec2 to, TweenParams params,
                      std::function<void(Vec2)> on_step, std::function<void()> on_end) {
  Slot& s = Acquire(owner, Kind::kVec2, params);
  Store(s.from, from);
  Store(s.to, to);
  s.step_vec2 = std::move(on_step);
  s.on_end = std::move(on_end);
  return s.id;
}

TweenId Tweens::Value(const void* owner, Color from, Color to, TweenParams params,
                      std::function<void(Color)> on_step, std::function<void()> on_end) {
  Slot& s = Acquire(owner, Kind::kColor, params);
  Store(s.from, from);
  Store(s.to, to);
  s.step_color = std::move(on_step);
  s.on_end = std::move(on_end);
  return s.id;
}

// The start position is read by Begin, so a delayed move departs from wherever the target is when
// the delay ends.
TweenId Tweens::MoveTo(const void* owner, Vec3* position, Vec3 to, TweenParams params,
                       std::function<void()> on_end) {
  Slot& s = Acquire(owner, Kind::kMove, params);
  s.target = position;
  Store(s.to, to);
  s.on_end = std::move(on_end);
  if (s.delay <= 0.0) Begin(s);
  return s.id;
}

TweenId Tweens::ScaleFrom(const void* owner, Vec3* scale, Vec3 from, TweenParams params,
                          std::function<void()> on_end) {
  Slot& s = Acquire(owner, Kind::kScaleFrom, params);
  s.target = scale;
  Store(s.from, from);
  // Read now, before Begin overwrites the target with the from scale.
  Store(s.to, *scale);
  s.on_end = std::move(on_end);
  if (s.delay <= 0.0) Begin(s);
  return s.id;
}

TweenId Tweens::Shake(const void* owner, Vec3* position, Vec3 amount, TweenParams params,
                      std::function<void()> on_end) {
  Slot& s = Acquire(owner, Kind::kShake, params);
  s.target = position;
  // Holds the amplitude per axis, not an end point; Begin puts the rest position in from.
  Store(s.to, amount);
  s.on_end = std::move(on_end);
  if (s.delay <= 0.0) Begin(s);
  return s.id;
}

// Past the delay: takes over the target from a running tween of the same kind
// and captures the start values.
void Tweens::Begin(Slot& slot) {
  slot.begun = true;
  if (slot.target == nullptr) return;
  for (std::size_t i = 0; i < high_; ++i) {
    Slot& other = slots_[i];
    if (&other == &slot || other.state != State::kRunning || !other.begun ||
        other.kind != slot.kind || other.target != slot.target) {
      continue;
    }
    // A running scale tween leaves the target at a passing size: if it is at 0.4 on its way to 1,
    // this slot read 0.4 as its end and takes 1 from the other.
    if (slot.kind == Kind::kScaleFrom) {
      for (int c = 0; c < 3; ++c)
        slot.to[c] = other.to[c];  // keep the rest scale
    }
    StopSlot(i);  // a stopped shake puts its target back at rest first
  }
  Vec3& target = *slot.target;
  switch (slot.kind) {
    case Kind::kMove:
      Store(slot.from, target);
      break;
    case Kind::kScaleFrom:
      target = {slot.from[0], slot.from[1], slot.from[2]};
      break;
    case Kind::kShake:
      Store(slot.from, target);  // the rest position
      break;
    default:
      break;
  }
}

void Tweens::Apply(Slot& s, float p, bool at_end) {
  float v[4];
  // All four channels are worked out for every kind, but each case uses only those its start
  // method filled. At the end the stored value is used as is, free of rounding.
  for (int c = 0; c < 4; ++c)
    v[c] = at_end ? s.to[c] : Lerp(s.from[c], s.to[c], p);
  switch (s.kind) {
    case Kind::kFloat:
      if (s.step_float) s.step_float(v[0]);
      break;
    case Kind::kVec2:
      if (s.step_vec2) s.step_vec2({v[0], v[1]});
      break;
    case Kind::kColor:
      if (s.step_color) s.step_color({v[0], v[1], v[2], v[3]});
      break;
    case Kind::kMove:
    case Kind::kScaleFrom:
      *s.target = {v[0], v[1], v[2]};
      break;
    case Kind::kShake: {
      if (at_end) {
        *s.target = {s.from[0], s.from[1], s.from[2]};
        break;
      }
      // At p = 0.75 the decay is 0.25, so an amount of 2 moves the axis at most 0.5 from rest.
      const float decay = 1.0f - p;
      const float tau = static_cast<float>(s.elapsed - s.delay);
      float out[3];
      for (int c = 0; c < 3; ++c) {
        const float wave =
            std::sin(2.0f * std::numbers::pi_v<float> * kShakeHz[c] * tau + kShakePhase[c]);
        out[c] = s.from[c] + s.to[c] * decay * wave;
      }
      *s.target = {out[0], out[1], out[2]};
      break;
    }
  }
}

void Tweens::Advance(float dt) {
  if (used_ == 0) return;
  if (++pass_ == 0) pass_ = 1;
  advancing_ = true;
  // high_ is read each time round: callbacks may start tweens in new slots,
  // which belong to this pass and are skipped.
  for (std::size_t i = 0; i < high_; ++i) {
    Slot& s = slots_[i];
    if (s.state != State::kRunning || s.pass == pass_) continue;
    if (s.fresh) {
      s.fresh = false;
    } else {
      s.elapsed += dt;
    }
    if (!s.begun) {
      if (s.elapsed + kTimeSlack < s.delay) continue;
      Begin(s);
    }
    const double local = s.elapsed - s.delay;
    // A duration of 0 is at its end as soon as the delay is over, so the division below is not
    // reached.
    const bool at_end = local + kTimeSlack >= s.duration;
    const float p = at_end ? 1.0f : EaseValue(s.ease, static_cast<float>(local / s.duration));
    // While busy, a stop from the step callback only marks the slot, since releasing it would
    // destroy the function being run.
    s.busy = true;
    Apply(s, p, at_end);
    s.busy = false;
    if (s.state == State::kStopped) {  // stopped by its own step callback
      Release(i);
      continue;
    }
    if (!at_end) continue;
    // Set before on_end, so the callback sees the tween as no longer running and a stop from it
    // cannot lower running_ twice.
    s.state = State::kEnding;
    --running_;
    if (s.on_end) {
      s.busy = true;
      s.on_end();
      s.busy = false;
    }
    Release(i);
  }
  advancing_ = false;
  TrimHighMark(slots_, high_);
}

void Tweens::StopSlot(std::size_t index) {
  Slot& s = slots_[index];
  if (s.state != State::kRunning) return;
  // Before Begin, from holds no rest position for this shake, so a delayed one leaves its target
  // alone.
  if (s.kind == Kind::kShake && s.begun) *s.target = {s.from[0], s.from[1], s.from[2]};
  --running_;
  ReleaseUnlessBusy(s, State::kStopped, [&] { Release(index); });
}

// Expects running_ to be lowered already. The id stays in the slot, which is why lookups by id
// also check the state.
void Tweens::Release(std::size_t index) {
  Slot& s = slots_[index];
  s.state = State::kFree;
  s.target = nullptr;
  s.owner = nullptr;
  s.step_float = nullptr;
  s.step_vec2 = nullptr;
  s.step_color = nullptr;
  s.on_end = nullptr;
  ReturnSlot(index, free_, used_, high_);
}

void Tweens::Stop(TweenId id) {
  if (id == kNoTween) return;
  for (std::size_t i = 0; i < high_; ++i) {
    if (slots_[i].id == id && slots_[i].state == State::kRunning) {
      StopSlot(i);
      return;
    }
  }
}

void Tweens::StopByOwner(const void* owner) {
  if (running_ == 0) return;
  // Releasing the last used slot sets high_ to 0, which ends this loop early.
  for (std::size_t i = 0; i < high_; ++i) {
    if (slots_[i].state == State::kRunning && slots_[i].owner == owner) StopSlot(i);
  }
}

void Tweens::StopByName(const void* owner, std::string_view name) {
  if (running_ == 0) return;
  const SmallName key(name);
  for (std::size_t i = 0; i < high_; ++i) {
    const Slot& s = slots_[i];
    if (s.state == State::kRunning && s.owner == owner && s.name == key) StopSlot(i);
  }
}

void Tweens::StopAll() {
  for (std::size_t i = 0; i < high_; ++i)
    StopSlot(i);
}

bool Tweens::IsRunning(TweenId id) const {
  if (id == kNoTween) return false;
  for (std::size_t i = 0; i < high_; ++i) {
    const Slot& s = slots_[i];
    if (s.id == id) return s.state == State::kRunning;
  }
  return false;
}

void Tweens::Grow() {
  GrowSlots(slots_, free_, kReservedSlots, "tween");
}

}  // namespace engine

/*
 * Plays a clip of scale and opacity keys on an object and its sprite renderers. Awake gathers the
 * renderers, Begin rewinds, and the first Update after it captures the base scale and alphas.
 * Every Update then writes base times sampled value, and Finish reports the end once the time
 * reaches the clip's length.
 */
#include "platform/scene/animator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {
namespace {

// Entries that are not a pair of numbers are skipped without a message, and a missing track comes
// back empty. Sample needs ascending times; the stable sort keeps keys of equal time in file
// order.
std::vector<AnimationKey> ReadKeys(const nlohmann::json& clip, const char* name) {
  std::vector<AnimationKey> keys;
  auto it = clip.find(name);
  if (it == clip.end() || !it->is_array()) return keys;
  for (const auto& k : *it) {
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
      keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
  return keys;
}

void CollectRenderers(SceneObject& object, std::vector<SpriteRenderer*>& out) {
  for (const auto& c : object.components()) {
    if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) out.push_back(r);
  }
  for (SceneObject* child : object.children())
    CollectRenderers(*child, out);
}

}  // namespace

// With keys (0, 1.0), (0.1, 1.2), (0.3, 0), t = 0.2 is halfway through the second span and gives
// 0.6. Two keys at one time make a step: the first value holds at that time, the second just
// after.
float AnimationClip::Sample(const std::vector<AnimationKey>& keys, float t) {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& b = keys[i];
    if (t <= b.time) {
      const AnimationKey& a = keys[i - 1];
      const float span = b.time - a.time;
      if (span <= 0.0f) return b.value;
      return a.value + (b.value - a.value) * ((t - a.time) / span);
    }
  }
  return keys.back().value;
}

void Animator::Load(const nlohmann::json& data) {
  set_enabled(data.value("enabled", enabled()));
  auto it = data.find("clip");
  if (it == data.end() || !it->is_object()) return;
  // An absent name, length or event keeps its present value, but both key tracks are replaced, so
  // an absent track becomes empty.
  clip.name = it->value("name", clip.name);
  clip.length = it->value("length", clip.length);
  clip.end_event = it->value("end_event", clip.end_event);
  clip.scale = ReadKeys(*it, "scale");
  clip.opacity = ReadKeys(*it, "opacity");
}

void Animator::Awake() {
  // The list is taken only here, so renderers added later are not faded. base_alpha_ runs parallel
  // to it, index by index.
  renderers_.clear();
  CollectRenderers(object(), renderers_);
  base_alpha_.assign(renderers_.size(), 1.0f);
  if (enabled()) Begin();
}

void Animator::OnEnabledChanged(bool enabled) {
  if (enabled) {
    Begin();
  } else {
    playing_ = false;
  }
}

void Animator::Begin() {
  time_ = 0.0f;
  playing_ = true;
  begun_ = false;
}

void Animator::Update() {
  if (!playing_) return;
  if (!begun_) {
    // Capture the pose on the first frame, after whatever the owner set up in
    // the frame it switched the animator on.
    base_scale_ = transform().scale;
    for (std::size_t i = 0; i < renderers_.size(); ++i)
      base_alpha_[i] = renderers_[i]->color.a;
    begun_ = true;
  } else {
    // Skipped on the capturing frame, so the pose at time 0 is shown first.
    time_ += engine().time().delta_time;
  }
  // Clamped so that a long frame still lands on the end pose: 0.28 + 0.05 with length 0.3 samples
  // at 0.3.
  const float t = std::min(time_, clip.length);
  Apply(t);
  if (time_ >= clip.length) Finish();
}

// Values are built from the captured bases, never from the current ones, so the factors do not
// pile up from frame to frame. An empty track leaves its property untouched.
void Animator::Apply(float t) {
  if (!clip.scale.empty()) {
    const float s = AnimationClip::Sample(clip.scale, t);
    transform().scale = {base_scale_.x * s, base_scale_.y * s, base_scale_.z * s};
  }
  if (!clip.opacity.empty()) {
    const float a = AnimationClip::Sample(clip.opacity, t);
    for (std::size_t i = 0; i < renderers_.size(); ++i)
      renderers_[i]->color.a = base_alpha_[i] * a;
  }
}

// Runs after the last pose is applied. The state is updated before the callback, which therefore
// sees IsPlaying() false and the new count; the end event follows it and goes to this object's own
// components, not its children's.
void Animator::Finish() {
  playing_ = false;
  ++end_count_;
  if (on_end_) on_end_();
  if (clip.end_event.empty()) return;
  for (const auto& c : object().components()) {
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) {
      receiver->OnAnimationEvent(clip.end_event);
    }
  }
}

}  // namespace engine

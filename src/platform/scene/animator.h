// A short keyed animation on one object: scale and opacity keys over time,
// played while the animator is switched on. Scale keys multiply the object's
// scale as it was on the first frame of playback; opacity keys set the alpha
// of every sprite renderer on the object and its children (multiplying the
// alpha each had when playback began). When the clip ends the animator holds
// its last pose, calls its end callback once, and sends the clip's end event
// to every component of the object that receives animation events.
//
// Switching the animator on (set_enabled(true)) starts the clip from time 0;
// switching it off stops it where it is, and no end event follows.
//
// Data keys:
//   {"type": "Animator", "enabled": false,
//    "clip": {"name": "BalloonExplosion", "length": 0.3, "end_event": "OnBalloonExploded",
//             "scale": [[0, 1.0], [0.1, 1.2], [0.3, 0.0]],
//             "opacity": [[0, 1.0], [0.3, 0.0]]}}
// Keys are [time, value] pairs in time order; values between keys are
// interpolated linearly, before the first and after the last they hold.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class SpriteRenderer;

struct AnimationKey {
  float time = 0.0f;
  float value = 1.0f;
};

struct AnimationClip {
  std::string name;
  float length = 0.0f;    // seconds; the clip ends here even if keys go on
  std::string end_event;  // sent to the receivers when the clip ends
  std::vector<AnimationKey> scale;
  std::vector<AnimationKey> opacity;

  // The value of a key track at time t (1 when the track is empty).
  static float Sample(const std::vector<AnimationKey>& keys, float t);
};

// Implemented by behaviours that want a clip's end event ("OnBalloonExploded").
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(std::string_view event) = 0;
};

class Animator : public Behaviour {
 public:
  AnimationClip clip;

  // Called once each time the clip plays to its end (set-up only: allocates).
  void SetEndCallback(std::function<void()> on_end) { on_end_ = std::move(on_end); }

  bool IsPlaying() const { return playing_; }
  float PlayTime() const { return time_; }
  // How many times the clip has reached its end.
  int EndCount() const { return end_count_; }

  void Load(const nlohmann::json& data) override;
  void Awake() override;
  void Update() override;

 protected:
  void OnEnabledChanged(bool enabled) override;

 private:
  void Begin();
  void Apply(float t);
  void Finish();

  std::function<void()> on_end_;
  std::vector<SpriteRenderer*> renderers_;  // found at Awake: the object's and its children's
  std::vector<float> base_alpha_;
  Vec3 base_scale_{1.0f, 1.0f, 1.0f};
  float time_ = 0.0f;
  int end_count_ = 0;
  bool playing_ = false;
  bool begun_ = false;  // base values captured for this playback
};

}  // namespace engine

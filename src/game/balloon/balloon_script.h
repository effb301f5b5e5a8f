// Placeholder until the balloon lands: it counts the taps the game flow's hit
// test delivers and keeps the calls the pools make on every balloon, so the
// pools can be exercised before the real balloon exists.
#pragma once

#include <string_view>

#include "platform/scene/animator.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

class BalloonScript : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  void OnBalloonTapped() { ++taps_; }
  void OnBalloonExploded() { ++explosions_ended_; }
  void OnPause(bool pause) { paused_ = pause; }
  void Clear() {
    cleared_ = true;
    object().SetActive(false);
  }
  void UpdateColor(int color_index) { color_index_ = color_index; }

  // The explosion clip's end event.
  void OnAnimationEvent(std::string_view event) override {
    if (event == "OnBalloonExploded") OnBalloonExploded();
  }

  int taps_ = 0;
  int explosions_ended_ = 0;
  int color_index_ = 0;
  bool paused_ = false;
  bool cleared_ = false;
};

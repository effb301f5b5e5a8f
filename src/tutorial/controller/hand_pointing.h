// The pointing hand of the first lesson: while shown it taps towards the
// balloon over and over, a short press and a slower lift, so the player sees
// the gesture the lesson asks for. The balloon drifts from side to side as
// balloons do, and the hand follows it, keeping the offset the layout gave
// it from where the balloon was put; hidden, it goes back to its laid-out
// place and scale.
#pragma once

#include "platform/core/math.h"

namespace engine {
class SceneObject;
}

class HandPointing {
 public:
  static constexpr float kCycleSeconds = 1.0f;
  // How far the fingertip travels towards the balloon at the press.
  static constexpr engine::Vec2 kPressTravel{-0.12f, 0.18f};
  static constexpr float kPressScale = 0.88f;

  // Remembers the object's laid-out place and scale, and the point it
  // points at there; hides it.
  void Attach(engine::SceneObject* hand, engine::Vec2 points_at);
  // Shown, it follows `target` (a position that lives on, or nullptr to
  // stay put).
  void Show(bool shown, const engine::Vec3* target = nullptr);
  bool shown() const { return shown_; }
  void Step(float dt);

  // How far into the press the gesture is at `t` seconds of a cycle: 0 at
  // rest, 1 with the finger down.
  static float PressAt(float t);

 private:
  void Pose(float press);

  engine::SceneObject* hand_ = nullptr;
  engine::Vec3 rest_position_;
  engine::Vec2 points_at_;
  const engine::Vec3* target_ = nullptr;
  engine::Vec3 rest_scale_{1.0f, 1.0f, 1.0f};
  float time_ = 0.0f;
  bool shown_ = false;
};

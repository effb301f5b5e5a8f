// The orthographic camera. `orthographic_size` is half the visible height in
// world units (5 by default); the width follows the screen's aspect. Screen
// points are in pixels with the origin at the bottom-left corner.
#pragma once

#include "platform/core/math.h"
#include "platform/effects/camera_effects.h"
#include "platform/scene/component.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

class Camera : public Component {
 public:
  float orthographic_size = 5.0f;
  // What the view is cleared to before anything draws.
  Color background{0.0f, 0.0f, 0.0f, 1.0f};

  // Width over height of the screen the camera draws to.
  float aspect() const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec2 world) const;
  // The ray through a screen point: it starts on the camera's plane and looks
  // into the scene (+z), through what the screen shows there (the old
  // television's bent tube moves the picture; effects_lens.h).
  Ray ScreenPointToRay(Vec2 screen) const;

  // Shakes the camera's position by up to `amount` for `duration` seconds,
  // then puts it back where it was.
  void Shake(Vec3 amount, float duration);

  // The full-screen effects drawn over what this camera sees; all off until
  // the game switches one on.
  CameraEffects& effects() { return effects_; }
  const CameraEffects& effects() const { return effects_; }

  // Keys: "orthographic_size", "background" ([r, g, b, a] in 0..1).
  void Load(const nlohmann::json& data) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  CameraEffects effects_;
};

}  // namespace engine

/*
 * Converts between screen pixels and world units for an orthographic view, and keeps the camera
 * listed in its scene from Awake to OnDestroy. The two point conversions pass through a 0..1
 * fraction of the screen and undo each other while screen and view have a size. Only
 * ScreenPointToRay accounts for the displacement that the effects give the picture.
 */
#include "platform/scene/camera.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/effects/effects_lens.h"
#include "platform/effects/render_effects.h"
#include "platform/engine/engine.h"

namespace engine {

float Camera::aspect() const {
  const Vec2 screen = engine().screen_size();
  return screen.y > 0.0f ? screen.x / screen.y : 1.0f;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  const Vec2 size = engine().screen_size();
  const Vec3 eye = object().WorldPosition();
  const float half_h = orthographic_size;
  const float half_w = orthographic_size * aspect();
  // On a screen 200 pixels wide with half_w 10 and the eye at x = 0, pixel 150 gives u = 0.75 and
  // world x = 5. A screen without a size maps to the camera's own position.
  const float u = size.x > 0.0f ? screen.x / size.x : 0.5f;
  const float v = size.y > 0.0f ? screen.y / size.y : 0.5f;
  return {eye.x + (u * 2.0f - 1.0f) * half_w, eye.y + (v * 2.0f - 1.0f) * half_h};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  const Vec2 size = engine().screen_size();
  const Vec3 eye = object().WorldPosition();
  const float half_h = orthographic_size;
  const float half_w = orthographic_size * aspect();
  const float u = half_w > 0.0f ? ((world.x - eye.x) / half_w + 1.0f) * 0.5f : 0.5f;
  const float v = half_h > 0.0f ? ((world.y - eye.y) / half_h + 1.0f) * 0.5f : 0.5f;
  return {u * size.x, v * size.y};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Vec2 size = engine().screen_size();
  if (size.x > 0.0f && size.y > 0.0f) {
    const Vec2 uv =
        PictureUvShownAt(ToEffectsSettings(effects_), {screen.x / size.x, screen.y / size.y});
    screen = {uv.x * size.x, uv.y * size.y};
  }
  const Vec2 p = ScreenToWorldPoint(screen);
  return {{p.x, p.y, object().WorldPosition().z}, {0.0f, 0.0f, 1.0f}};
}

void Camera::Shake(Vec3 amount, float duration) {
  TweenParams params;
  params.duration = duration;
  engine().motion().tweens().Shake(this, &object().transform.position, amount, params);
}

void Camera::Load(const nlohmann::json& data) {
  orthographic_size = data.value("orthographic_size", orthographic_size);
  // A background of another shape is ignored and the current colour stays.
  if (auto it = data.find("background");
      it != data.end() && it->is_array() && it->size() == 4 &&
      std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
    background = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                  (*it)[3].get<float>()};
  }
}

void Camera::Awake() {
  scene().cameras_.push_back(this);
}

void Camera::OnDestroy() {
  auto& cameras = scene().cameras_;
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
  // Shake passes the tweens a pointer into this camera's object, so motions owned by the camera
  // are stopped here.
  engine().motion().StopAllOf(this);
}

}  // namespace engine

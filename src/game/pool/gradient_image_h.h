// A theme's background: one gradient sprite stretched over the whole camera
// view, with a tenth to spare on each axis, at a given position (the pools put
// it far behind the balloons). The scale is set once; it does not follow later
// changes of the camera.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

class GradientImageH : public engine::Component {
 public:
  // Gives the object's sprite renderer `background`, scales the object to
  // cover the view and places it at `position`.
  void Create(engine::Vec3 position, const engine::Sprite* background);

  engine::SpriteRenderer* spr_render_ = nullptr;
};

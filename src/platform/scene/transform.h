// Where an object is: position (with z for depth), rotation in degrees about
// the view axis, and scale, all relative to the parent object. For an object
// without a parent these are world values. Kept as plain fields so tweens can
// animate them through a pointer.
#pragma once

#include "platform/core/math.h"

namespace engine {

struct Transform {
  Vec3 position;
  float rotation = 0.0f;
  Vec3 scale{1.0f, 1.0f, 1.0f};
};

}  // namespace engine

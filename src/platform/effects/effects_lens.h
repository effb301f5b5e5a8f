// Where the world's full-screen effects move the picture: the point of what
// the camera sees that a point of the screen shows. A tap means what the
// player sees under the finger.
#pragma once

#include "platform/core/math.h"
#include "platform/render/effects_settings.h"

namespace engine {

// The camera's picture point (0..1 across the screen, from the bottom left)
// that the screen point `uv` shows through the enabled effects: the old
// television bends its picture tube outward, every other effect leaves the
// picture in place. A point in the tube's black border maps outside 0..1.
Vec2 PictureUvShownAt(const EffectsSettings& effects, Vec2 uv);

}  // namespace engine

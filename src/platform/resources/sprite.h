// A sprite: a rectangle of a texture with the placement data the renderer and
// the interface need (pivot, pixels per world unit, nine-slice borders).
#pragma once

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/resources/texture_data.h"

namespace engine {

// Nine-slice borders in texture pixels, measured inward from each edge.
struct SliceBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

// Where a sprite's pixels are in its texture, in two forms.
struct PixelRect {
  int x = 0;  // from the texture's left edge
  int y = 0;  // from the texture's top row, as the image is stored
  int width = 0;
  int height = 0;
};

struct Sprite {
  std::string name;
  std::shared_ptr<const TextureData> texture;
  PixelRect rect;
  // TextureData coordinates of the rect: x, y is its top-left corner with v = 0 at
  // the first stored row (the orientation of a texture uploaded row by row),
  // width and height its extent in 0..1 units.
  Rect uv;
  Vec2 pivot{0.5f, 0.5f};  // fraction of the size, from the lower-left corner
  float pixels_per_unit = 100.0f;
  SliceBorder border;

  // Size in world units.
  Vec2 Size() const {
    return {static_cast<float>(rect.width) / pixels_per_unit,
            static_cast<float>(rect.height) / pixels_per_unit};
  }
};

}  // namespace engine

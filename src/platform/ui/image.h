// An interface image: a sprite drawn in its layout box, tinted by `color`.
//   kSimple  the whole sprite stretched over the box
//   kSliced  nine-slice: the sprite's borders keep their size (one canvas unit
//            per sprite pixel), the edges stretch along one axis and the
//            centre along both; borders that do not fit a small box shrink in
//            proportion so they meet without overlapping
//   kTiled   the sprite repeated at its natural size from the box's lower-left
//            corner, the last row and column cut (texture coordinates too)
// An image without a sprite draws a plain tinted rectangle (the renderer's
// white texture), which panels use as backgrounds and tap blockers.
// `raycast_target` decides whether it takes taps and counts as "over the
// interface"; a hidden image (its object inactive, or `visible` off) never does.
//
// Data: {"type": "Image", "atlas": "Atlas/AtlasUI", "sprite": "ui_button_round",
//        "image_type": "sliced", "color": [1, 1, 1, 1], "raycast_target": true,
//        "fill_center": true, "visible": true}
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/resources/sprite.h"
#include "platform/scene/component.h"

namespace engine {

enum class ImageType : std::uint8_t { kSimple, kSliced, kTiled };

// One textured rectangle in the image object's local space; `uv` as for Sprite::uv.
struct ImageQuad {
  Rect rect;
  Rect uv;
};

class Image : public Component {
 public:
  std::shared_ptr<const Sprite> sprite;
  ImageType type = ImageType::kSimple;
  Color color;
  bool raycast_target = true;
  bool fill_center = true;
  // Drawn or not while its object stays active (the hearts switch this).
  bool visible = true;

  // Replaces `out` with the quads that cover the box `rect` (local units).
  // Reuses `out`'s storage.
  void BuildQuads(const Rect& rect, std::vector<ImageQuad>& out) const;
  // The same for the object's own layout box.
  void BuildQuads(std::vector<ImageQuad>& out) const;
  bool TakesRaycasts() const;

  void Load(const nlohmann::json& data) override;
};

}  // namespace engine

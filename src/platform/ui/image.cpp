/*
 * Turns an image into textured rectangles in its object's local space: one for a simple image, up
 * to nine for a sliced one and a grid for a tiled one. The box comes from the layout box or the
 * caller, the texture area from the sprite's uv rect. Load changes just the fields its data names.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_json.h"

namespace engine {
namespace {

// The part of the sprite's uv rect between fractions (fx0, fy0) and (fx1, fy1)
// of its pixels, measured from the lower-left corner; uv y runs downward.
Rect SubUv(const Rect& uv, float fx0, float fy0, float fx1, float fy1) {
  // The y fractions are flipped because uv y runs down: the bottom quarter (fy0 = 0, fy1 = 0.25)
  // starts at uv.y + 0.75 * uv.height.
  return {uv.x + fx0 * uv.width, uv.y + (1.0f - fy1) * uv.height, (fx1 - fx0) * uv.width,
          (fy1 - fy0) * uv.height};
}

constexpr int kMaxTiles = 4096;  // a tiny sprite over a huge box stops here

}  // namespace

bool Image::TakesRaycasts() const {
  return raycast_target && visible && object().ActiveInHierarchy();
}

void Image::BuildQuads(std::vector<ImageQuad>& out) const {
  const RectTransform* rt = RectOf(object());
  // Without a layout box the image covers 100 x 100 units centred on the object's origin.
  BuildQuads(rt ? rt->LocalRect() : Rect{-50.0f, -50.0f, 100.0f, 100.0f}, out);
}

void Image::BuildQuads(const Rect& rect, std::vector<ImageQuad>& out) const {
  out.clear();
  const Rect full_uv = sprite ? sprite->uv : Rect{0.0f, 0.0f, 1.0f, 1.0f};
  const bool has_border = sprite && !sprite->border.IsZero();
  if (type == ImageType::kSimple || !sprite || (type == ImageType::kSliced && !has_border)) {
    out.push_back({rect, full_uv});
    return;
  }
  const float sw = static_cast<float>(sprite->rect.width);
  const float sh = static_cast<float>(sprite->rect.height);
  // The sizes are divisors and tile steps below; a step of zero would never advance the tiled
  // loops.
  if (sw <= 0.0f || sh <= 0.0f) return;

  if (type == ImageType::kSliced) {
    const SliceBorder& b = sprite->border;
    float left = b.left, right = b.right, bottom = b.bottom, top = b.top;
    // Borders of 30 and 30 in a box 40 wide get k = 2/3 and become 20 each; the centre column is
    // then about zero wide.
    if (left + right > rect.width && left + right > 0.0f) {
      const float k = rect.width / (left + right);
      left *= k, right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0.0f) {
      const float k = rect.height / (bottom + top);
      bottom *= k, top *= k;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // The texture cuts use the unshrunk borders, so a squeezed corner shows its whole artwork,
    // only smaller. Borders of 10 on a sprite 50 wide cut at 0, 0.2, 0.8 and 1.
    const float us[4] = {0.0f, b.left / sw, 1.0f - b.right / sw, 1.0f};
    const float vs[4] = {0.0f, b.bottom / sh, 1.0f - b.top / sh, 1.0f};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fill_center) continue;
        const float w = xs[i + 1] - xs[i];
        const float h = ys[j + 1] - ys[j];
        // Drops columns and rows that have no extent, such as those of a zero border.
        if (w <= 0.0f || h <= 0.0f) continue;
        out.push_back({{xs[i], ys[j], w, h}, SubUv(full_uv, us[i], vs[j], us[i + 1], vs[j + 1])});
      }
    }
    return;
  }

  // Tiled: whole tiles of the sprite's natural size, cut at the top and right.
  int tiles = 0;
  // A box 100 high with a sprite 40 high gets rows of 40, 40 and 20, the last using the lower half
  // of the texture. The 1e-4 slack stops rounding from adding a sliver row.
  for (float y = rect.y; y < rect.y + rect.height - 1e-4f; y += sh) {
    const float h = std::min(sh, rect.y + rect.height - y);
    for (float x = rect.x; x < rect.x + rect.width - 1e-4f; x += sw) {
      // The count runs across all rows; at the limit the tiles built so far stay in `out`.
      if (++tiles > kMaxTiles) return;
      const float w = std::min(sw, rect.x + rect.width - x);
      out.push_back({{x, y, w, h}, SubUv(full_uv, 0.0f, 0.0f, w / sw, h / sh)});
    }
  }
}

void Image::Load(const nlohmann::json& data) {
  const auto atlas = JsonString(data, "atlas");
  const auto name = JsonString(data, "sprite");
  // Both names are needed to look a sprite up; with one missing the current sprite stays.
  if (atlas && name) sprite = Resources::Shared().LoadSprite(*atlas, *name);
  if (auto s = JsonString(data, "image_type")) {
    if (*s == "simple") type = ImageType::kSimple;
    if (*s == "sliced") type = ImageType::kSliced;
    if (*s == "tiled") type = ImageType::kTiled;
  }
  color = JsonColor(data, "color").value_or(color);
  raycast_target = JsonBool(data, "raycast_target").value_or(raycast_target);
  fill_center = JsonBool(data, "fill_center").value_or(fill_center);
  visible = JsonBool(data, "visible").value_or(visible);
}

}  // namespace engine

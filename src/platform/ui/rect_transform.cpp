/*
 * Computes a layout box from its anchors, pivot, position and size, and maps it to canvas, screen
 * and world units. Sizes are resolved up the parent chain through ParentRect(), positions and
 * scales through ToCanvas(), and the corner functions build on one another from canvas to screen
 * to world. Nothing is cached, so a changed field counts from the next call. The object's rotation
 * does not enter these mappings.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_json.h"

namespace engine {

RectTransform* RectOf(const SceneObject& object) {
  return object.GetComponent<RectTransform>();
}

Vec2 RectTransform::offset_min() const {
  return {anchored_position.x - size_delta.x * pivot.x,
          anchored_position.y - size_delta.y * pivot.y};
}

Vec2 RectTransform::offset_max() const {
  return {anchored_position.x + size_delta.x * (1.0f - pivot.x),
          anchored_position.y + size_delta.y * (1.0f - pivot.y)};
}

// The corner moves by d, so the size shrinks by d and the pivot shifts by the share that keeps the
// other corner still. With position 0, size 100 and pivot 0.5 the corners are at -50 and 50;
// setting the lower one to -20 gives d = 30, size 70 and position 15, so the corners are at -20
// and 50.
void RectTransform::set_offset_min(Vec2 value) {
  const Vec2 d = value - offset_min();
  size_delta -= d;
  anchored_position += Vec2{d.x * (1.0f - pivot.x), d.y * (1.0f - pivot.y)};
}

// The mirror case: the size grows by d and the pivot moves by d * pivot, which leaves offset_min()
// unchanged.
void RectTransform::set_offset_max(Vec2 value) {
  const Vec2 d = value - offset_max();
  size_delta += d;
  anchored_position += Vec2{d.x * pivot.x, d.y * pivot.y};
}

Rect RectTransform::ParentRect() const {
  const SceneObject* parent = object().parent();
  if (parent) {
    // Only the direct parent is asked. A parent without a box ends the chain, even if an object
    // higher up has one.
    if (const RectTransform* p = RectOf(*parent)) return p->LocalRect();
    if (const Canvas* canvas = FindCanvas(*parent)) {
      const Vec2 size = canvas->Size();
      // This area starts at its lower-left corner, whereas a parent's LocalRect() has its origin
      // at the pivot.
      return {0.0f, 0.0f, size.x, size.y};
    }
  }
  return {0.0f, 0.0f, kReferenceResolution.x, kReferenceResolution.y};
}

Rect RectTransform::LocalRect() const {
  return LocalRectIn(ParentRect());
}

Rect RectTransform::LocalRectIn(const Rect& parent) const {
  // Equal anchors give no span, so size_delta is the size itself. Anchors 0 and 1 in a 720 wide
  // parent with size_delta.x = -40 give a width of 680.
  const float span_x = (anchor_max.x - anchor_min.x) * parent.width;
  const float span_y = (anchor_max.y - anchor_min.y) * parent.height;
  const float w = span_x + size_delta.x;
  const float h = span_y + size_delta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::LocalPivotPosition() const {
  const Rect parent = ParentRect();
  return LocalPivotPositionIn(parent, LocalRectIn(parent));
}

Vec2 RectTransform::LocalPivotPositionIn(const Rect& parent, const Rect& own) const {
  // Lower-left corner of the box in the parent's space, then up to the pivot.
  const float x0 = parent.x + anchor_min.x * parent.width + offset_min().x;
  const float y0 = parent.y + anchor_min.y * parent.height + offset_min().y;
  // own.x is minus the pivot's distance from the left edge, so subtracting it moves from the
  // corner to the pivot. In a parent from -360 to 360, the 680 wide box above with a centred pivot
  // has x0 = -340 and own.x = -340, which puts the pivot at 0.
  return {x0 - own.x, y0 - own.y};
}

CanvasMapping RectTransform::ToCanvas() const {
  CanvasMapping parent;
  if (const SceneObject* p = object().parent()) {
    if (const RectTransform* rt = RectOf(*p)) parent = rt->ToCanvas();
  }
  const Vec3 s = object().transform.scale;
  // The parent's scale moves the pivot, while the box's own scale affects only what is inside it.
  // A parent at x = 360 with scale 2 puts a pivot at local x = 10 on canvas x = 380. A parent
  // without a box counts as the identity, so its scale is not applied.
  return {parent.Apply(LocalPivotPosition()), {parent.scale.x * s.x, parent.scale.y * s.y}};
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
  const CanvasMapping m = ToCanvas();
  const Rect r = LocalRect();
  return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
          m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::CanvasRect() const {
  const auto c = CanvasCorners();
  // A negative scale flips the box; keep the rect's size positive.
  const float x0 = std::min(c[0].x, c[2].x);
  const float y0 = std::min(c[0].y, c[2].y);
  return {x0, y0, std::max(c[0].x, c[2].x) - x0, std::max(c[0].y, c[2].y) - y0};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  auto corners = CanvasCorners();
  const Canvas* canvas = FindCanvas(object());
  const float scale = canvas ? canvas->Scale() : 1.0f;
  for (Vec2& c : corners)
    c = c * scale;
  return corners;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
  auto corners = ScreenCorners();
  // Without a main camera the corners stay in screen pixels.
  if (const Camera* camera = object().scene().main_camera()) {
    for (Vec2& c : corners)
      c = camera->ScreenToWorldPoint(c);
  }
  return corners;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
  const Canvas* canvas = FindCanvas(object());
  const Vec2 p = canvas ? canvas->ScreenToCanvas(screen) : screen;
  return CanvasRect().Contains(p);
}

void RectTransform::Load(const nlohmann::json& data) {
  anchor_min = JsonVec2(data, "anchor_min").value_or(anchor_min);
  anchor_max = JsonVec2(data, "anchor_max").value_or(anchor_max);
  pivot = JsonVec2(data, "pivot").value_or(pivot);
  anchored_position = JsonVec2(data, "anchored_position").value_or(anchored_position);
  size_delta = JsonVec2(data, "size_delta").value_or(size_delta);
  // The offsets come last because they rewrite the position and size using the pivot loaded above.
  // Each setter keeps the other corner, so when both are given both hold: x offsets of 20 and -20
  // end as size_delta.x = -40.
  if (auto v = JsonVec2(data, "offset_min")) set_offset_min(*v);
  if (auto v = JsonVec2(data, "offset_max")) set_offset_max(*v);
}

}  // namespace engine

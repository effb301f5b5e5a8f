/*
 * Stacks the children of a content object in a column and scrolls that column inside a viewport.
 * Arrange() places the children and then sets the content's height, from which ScrollRange()
 * derives how far it can move. The scroll offset is the content's anchored_position.y itself, so 0
 * means the top when the content's anchors and pivot sit on the viewport's top edge. BeginDrag()
 * has to come before Drag(), which otherwise does nothing.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_json.h"

namespace engine {

void VerticalLayout::Arrange() {
  RectTransform* content = RectOf(object());
  if (!content) return;
  const Rect box = content->LocalRect();
  float y = -padding.top;  // from the content's top edge, going down
  bool any = false;
  for (SceneObject* child : object().children()) {
    RectTransform* rt = child->activeSelf() ? RectOf(*child) : nullptr;
    if (!rt) continue;
    // Spacing goes only between placed children; inactive ones and those without a box take no
    // room at all.
    if (any) y -= spacing;
    any = true;
    const float h = rt->size_delta.y;  // the child's height: its anchors share one y
    if (stretch_width) {
      rt->anchor_min = {0.0f, 1.0f};
      rt->anchor_max = {1.0f, 1.0f};
      rt->size_delta.x = -(padding.left + padding.right);
      // Paddings of 30 left and 10 right with a centred pivot give size_delta.x = -40 and a
      // position of 30 - 20 = 10, which leaves exactly those margins.
      rt->anchored_position.x = padding.left + rt->size_delta.x * rt->pivot.x;
    } else {
      rt->anchor_min = {0.5f, 1.0f};
      rt->anchor_max = {0.5f, 1.0f};
      rt->anchored_position.x =
          (padding.left - padding.right) * 0.5f + (rt->pivot.x - 0.5f) * rt->size_delta.x;
    }
    // y is the child's top edge, and its pivot lies (1 - pivot.y) * h below. With top padding 24,
    // spacing 16 and two children 100 high with centred pivots, they land at -74 and -190; a
    // bottom padding of 24 makes the content 264 high.
    rt->anchored_position.y = y - (1.0f - rt->pivot.y) * h;
    y -= h;
  }
  const float height = -y + padding.bottom;
  // The content's height follows its children (its own anchors share one y).
  const float span = box.height - content->size_delta.y;
  content->size_delta.y = height - span;
}

void VerticalLayout::Load(const nlohmann::json& data) {
  spacing = JsonNumber(data, "spacing").value_or(spacing);
  // Anything but an array of four leaves the padding as it is.
  if (auto it = data.find("padding"); it != data.end() && it->is_array() && it->size() == 4) {
    padding = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
               (*it)[3].get<float>()};
  }
  stretch_width = JsonBool(data, "stretch_width").value_or(stretch_width);
}

RectTransform* ScrollView::content() const {
  // Until Awake() has stored the pointer, each call searches by name.
  if (content_) return content_;
  SceneObject* found = object().FindDescendant(content_name);
  return found ? RectOf(*found) : nullptr;
}

void ScrollView::Awake() {
  if (SceneObject* found = object().FindDescendant(content_name)) content_ = RectOf(*found);
}

float ScrollView::ScrollRange() const {
  const RectTransform* c = content();
  const RectTransform* view = RectOf(object());
  if (!c || !view) return 0.0f;
  // A content shorter than the viewport gives 0, which also keeps the clamp bounds in SetScroll()
  // in order.
  return std::max(0.0f, c->LocalRect().height - view->LocalRect().height);
}

float ScrollView::scroll() const {
  const RectTransform* c = content();
  return c ? c->anchored_position.y : 0.0f;
}

void ScrollView::SetScroll(float offset) {
  if (RectTransform* c = content())
    c->anchored_position.y = std::clamp(offset, 0.0f, ScrollRange());
}

void ScrollView::BeginDrag(Vec2 canvas_point) {
  dragging_ = true;
  drag_start_y_ = canvas_point.y;
  scroll_at_start_ = scroll();
}

void ScrollView::Drag(Vec2 canvas_point) {
  if (!dragging_) return;
  // Measured from the start of the drag, not from the last move: a drag begun at y = 300 with
  // scroll 10 asks for 50 at y = 340.
  SetScroll(scroll_at_start_ + canvas_point.y - drag_start_y_);
}

void ScrollView::Load(const nlohmann::json& data) {
  content_name = JsonString(data, "content").value_or(content_name);
}

}  // namespace engine

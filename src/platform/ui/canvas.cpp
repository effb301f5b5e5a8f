/*
 * Finds the image under a point and routes presses and drags from it. The object tree is flattened
 * into elements_, and placed_, which shares its indices, receives each box from the top down; a
 * scan from the back then gives the topmost hit. Update() and IsOverElement() both go through
 * HitThisFrame(), so they normally share one walk. A scroll view found by a press stays in drag_
 * until the pointer is released, the view becomes inactive or a new press arrives.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_json.h"

namespace engine {

Canvas* FindCanvas(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent()) {
    if (Canvas* c = o->GetComponent<Canvas>()) return c;
  }
  return nullptr;
}

float Canvas::ScaleFor(Vec2 screen, Vec2 reference) {
  // An empty screen or reference gives 1, so the functions that divide by the scale never divide
  // by zero.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
    return 1.0f;
  }
  // With a 720 x 1280 reference, a 1440 x 1280 window gives min(2, 1) = 1, and Size() is then 1440
  // x 1280: the spare room goes to the width.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::Scale() const {
  return ScaleFor(engine().screen_size(), reference_resolution);
}

Vec2 Canvas::Size() const {
  return engine().screen_size() / Scale();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  return screen / Scale();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  return canvas * Scale();
}

Vec2 Canvas::CanvasToWorld(Vec2 canvas) const {
  const Camera* camera = scene().main_camera();
  return camera ? camera->ScreenToWorldPoint(CanvasToScreen(canvas)) : canvas;
}

void Canvas::Flatten(const SceneObject& o, int parent) const {
  // Taken before the push, this is the object's own index, which its children store as their
  // parent. A parent's index is therefore always lower than its children's, and RaycastCanvas()
  // relies on that.
  const int index = static_cast<int>(elements_.size());
  elements_.push_back({&o, parent, RectOf(o), o.GetComponent<Image>()});
  for (const SceneObject* child : o.children())
    Flatten(*child, index);
}

void Canvas::FlattenIfChanged() const {
  // The elements hold plain pointers into the tree, so they are good only for the generation they
  // were collected in.
  if (elements_generation_ == scene().structure_generation()) return;
  elements_.clear();
  Flatten(object(), -1);
  // Room to grow: the tree settles at start-up, and a frame allocates nothing.
  if (elements_.capacity() < 2 * elements_.size()) elements_.reserve(2 * elements_.size());
  placed_.reserve(elements_.capacity());
  placed_.assign(elements_.size(), Placed{});
  elements_generation_ = scene().structure_generation();
}

Image* Canvas::RaycastCanvas(Vec2 canvas_point) const {
  FlattenIfChanged();
  // Down the tree: each box from its parent's, as RectTransform places it.
  for (size_t i = 0; i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    Placed& p = placed_[i];
    // The parent was handled earlier in this same pass, so its flag is current. Ancestors of the
    // canvas itself are not looked at here; RaycastTop() checks them.
    p.live =
        (e.parent < 0 || placed_[static_cast<size_t>(e.parent)].live) && e.object->activeSelf();
    // Skipped entries keep stale boxes, but nothing reads them: children of an inactive element
    // are not live either, and children of one without a box take the branch below.
    if (!p.live || !e.rect) continue;
    const Element* parent = e.parent >= 0 ? &elements_[static_cast<size_t>(e.parent)] : nullptr;
    // With no parent box to build on, the box resolves its own surroundings, as it would outside
    // this walk.
    if (!parent || !parent->rect) {
      p.local = e.rect->LocalRect();
      p.to_canvas = e.rect->ToCanvas();
      continue;
    }
    const Placed& up = placed_[static_cast<size_t>(e.parent)];
    p.local = e.rect->LocalRectIn(up.local);
    const Vec3 s = e.object->transform.scale;
    p.to_canvas = {up.to_canvas.Apply(e.rect->LocalPivotPositionIn(up.local, p.local)),
                   {up.to_canvas.scale.x * s.x, up.to_canvas.scale.y * s.y}};
  }
  // Drawing order reversed is the order of what lies on top: later siblings
  // and children first.
  for (size_t i = elements_.size(); i-- > 0;) {
    const Element& e = elements_[i];
    const Placed& p = placed_[i];
    // An image that is hidden or no raycast target does not end the scan, so the point falls
    // through to what lies beneath.
    if (!p.live || !e.image || !e.rect || !e.image->raycast_target || !e.image->visible) continue;
    const Rect& r = p.local;
    // Two opposite corners are enough, because the mapping has only an offset and a scale and the
    // box stays parallel to the axes.
    const Vec2 a = p.to_canvas.Apply({r.x, r.y});
    const Vec2 b = p.to_canvas.Apply({r.x + r.width, r.y + r.height});
    // A negative scale flips the box; keep the rect's size positive.
    const float x0 = std::min(a.x, b.x);
    const float y0 = std::min(a.y, b.y);
    const Rect box{x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
    if (box.Contains(canvas_point)) return e.image;
  }
  return nullptr;
}

Image* Canvas::RaycastTop(Vec2 screen) const {
  if (!object().ActiveInHierarchy()) return nullptr;
  return RaycastCanvas(ScreenToCanvas(screen));
}

Image* Canvas::HitThisFrame(Vec2 screen) const {
  const std::int64_t frame = engine().time().frame_count;
  const std::uint64_t activity = scene().activity_generation();
  // The key alone decides whether to walk again, so a miss (a null image) is remembered as well.
  if (hit_.frame != frame || hit_.activity != activity || hit_.screen != screen) {
    hit_ = {frame, activity, screen, RaycastTop(screen)};
  }
  return hit_.image;
}

bool Canvas::IsOverElement(Vec2 screen_point) const {
  return HitThisFrame(screen_point) != nullptr;
}

void Canvas::Awake() {
  engine().input().set_ui_query(this);
}

void Canvas::OnDestroy() {
  // The input was given a pointer to this canvas in Awake(), so it has to be withdrawn before the
  // canvas goes away.
  engine().input().set_ui_query(nullptr);
}

void Canvas::Update() {
  FlattenIfChanged();  // here rather than in the middle of a tap
  Input& input = engine().input();
  const Vec2 screen = input.PointerPosition();
  const Vec2 point = ScreenToCanvas(screen);
  if (input.GetPointerDown()) {
    // A new press closes a drag that is still open, so a view is not left in its dragging state.
    if (drag_) drag_->EndDrag();
    drag_ = nullptr;
    if (Image* hit = HitThisFrame(screen)) {
      // The nearest selectable at or above the hit takes the press, and the
      // nearest scroll view the drag that may follow.
      bool pressed = false;
      // One walk serves both searches. For a button inside a scroll view, the button is pressed
      // and the walk goes on up to the view, which starts the drag.
      for (SceneObject* o = &hit->object(); o; o = o->parent()) {
        if (!pressed) {
          if (Selectable* s = o->GetComponent<Selectable>()) {
            // The result is ignored on purpose of the walk: a selectable that refuses the press
            // still uses it up, and none above it is tried.
            s->Press();
            pressed = true;
          }
        }
        if (ScrollView* view = o->GetComponent<ScrollView>()) {
          view->BeginDrag(point);
          drag_ = view;
          // The walk ends at the first view, so selectables above it are not reached.
          break;
        }
      }
    }
    // The drag starts moving the content on a later update, not on the one with the press.
    return;
  }
  if (drag_) {
    if (input.IsPointerHeld() && drag_->object().ActiveInHierarchy()) {
      drag_->Drag(point);
    } else {
      drag_->EndDrag();
      drag_ = nullptr;
    }
  }
}

void Canvas::Load(const nlohmann::json& data) {
  reference_resolution = JsonVec2(data, "reference_resolution").value_or(reference_resolution);
}

}  // namespace engine

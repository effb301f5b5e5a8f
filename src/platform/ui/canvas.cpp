/*
 * Relates the screen to canvas units through a single scale factor and decides which interface
 * element a pointer touches. The hit test walks the object tree under the canvas in reverse
 * drawing order. Awake registers the canvas as the input's pointer query and OnDestroy clears it.
 * Update runs the hit test on the frame of a press; on later frames it feeds or ends the scroll
 * drag remembered in drag_.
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

// A 1080 x 2400 screen over 720 x 1280 gives min(1.5, 1.875) = 1.5, so Size() is 720 x 1600. The
// fallback of 1 for non-positive sizes keeps the divisions in Size and ScreenToCanvas away from
// zero.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference) {
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
    return 1.0f;
  }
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

Image* Canvas::RaycastIn(const SceneObject& object, Vec2 canvas_point) const {
  // An inactive object hides its whole subtree, while an image with `visible` off drops out alone:
  // its children have been tested by then.
  if (!object.activeSelf()) return nullptr;
  // Later siblings and children draw on top: look at them first.
  const auto& children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (Image* hit = RaycastIn(**it, canvas_point)) return hit;
  }
  Image* image = object.GetComponent<Image>();
  if (!image || !image->raycast_target || !image->visible) return nullptr;
  const RectTransform* rt = RectOf(object);
  return rt && rt->CanvasRect().Contains(canvas_point) ? image : nullptr;
}

Image* Canvas::RaycastTop(Vec2 screen) const {
  // RaycastIn checks activeSelf from the canvas object downward, so the canvas's own ancestors
  // have to be covered here.
  if (!object().ActiveInHierarchy()) return nullptr;
  return RaycastIn(object(), ScreenToCanvas(screen));
}

bool Canvas::IsOverElement(Vec2 screen_point) const {
  return RaycastTop(screen_point) != nullptr;
}

void Canvas::Awake() {
  engine().input().set_ui_query(this);
}

void Canvas::OnDestroy() {
  engine().input().set_ui_query(nullptr);
}

void Canvas::Update() {
  Input& input = engine().input();
  const Vec2 screen = input.PointerPosition();
  const Vec2 point = ScreenToCanvas(screen);
  if (input.GetPointerDown()) {
    if (drag_) drag_->EndDrag();
    drag_ = nullptr;
    if (Image* hit = RaycastTop(screen)) {
      // The nearest selectable at or above the hit takes the press, and the
      // nearest scroll view the drag that may follow.
      bool pressed = false;
      for (SceneObject* o = &hit->object(); o; o = o->parent()) {
        if (!pressed) {
          if (Selectable* s = o->GetComponent<Selectable>()) {
            s->Press();
            // Set whatever Press returns, so an element that is not interactable still uses up the
            // press instead of passing it to an ancestor.
            pressed = true;
          }
        }
        if (ScrollView* view = o->GetComponent<ScrollView>()) {
          view->BeginDrag(point);
          drag_ = view;
          break;
        }
      }
    }
    return;
  }
  if (drag_) {
    // Hiding the view ends the drag just as lifting the finger does.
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

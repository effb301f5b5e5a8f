// The interface canvas: a reference resolution of 720 x 1280 canvas units
// scaled to the window by the smaller of the two ratios, so the whole
// reference area is always on screen (a portrait phone shows it edge to edge;
// a wider or taller window gets extra canvas room on that axis instead of
// cropping). Canvas units have their origin at the screen's lower-left
// corner, y up, like screen pixels: screen = canvas * Scale().
//
// The canvas also answers the engine input's pointer-over-interface question
// and routes a primary-pointer press to the topmost element under it: the
// topmost active raycast-target image under the pointer takes the tap, and the
// nearest button or toggle at or above it in the hierarchy is pressed (a
// panel's background image therefore shields the buttons beneath it). The
// press is handled in the canvas's Update; the input snapshot is left as it
// was, so the game flow still sees the tap and asks IsPointerOverUi() to skip
// it. A drag (touch held) that began over a scroll view scrolls it. Elements are the object tree
// under the canvas object; a later sibling draws over an earlier one, children over their parent.
//
// The hit test walks the elements once, top-down, each box placed from its
// parent's (the tree is flattened again only when it changes). The press and
// the pointer-over question of one frame share one hit while nothing was
// shown or hidden in between.
//
// Data: {"type": "Canvas", "reference_resolution": [720, 1280]}
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/input.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace engine {

inline constexpr Vec2 kReferenceResolution{720.0f, 1280.0f};

class Image;
class ScrollView;
class SceneObject;

class Canvas : public Behaviour, public PointerOverUiQuery {
 public:
  Vec2 reference_resolution = kReferenceResolution;

  // Screen pixels per canvas unit for a screen size.
  static float ScaleFor(Vec2 screen, Vec2 reference);
  float Scale() const;
  // The canvas area in canvas units: the reference size grown on one axis to
  // the window's shape.
  Vec2 Size() const;
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // Through the main camera; the canvas point itself when there is none.
  Vec2 CanvasToWorld(Vec2 canvas) const;

  // The topmost active image that is a raycast target under a screen point,
  // or nullptr. Always a fresh walk.
  Image* RaycastTop(Vec2 screen) const;
  // Whether an element is under the point, from this frame's hit when it was
  // taken at the same point.
  bool IsOverElement(Vec2 screen_point) const override;

  void Awake() override;
  void OnDestroy() override;
  // Routes this frame's press and drives scroll drags.
  void Update() override;
  void Load(const nlohmann::json& data) override;

 private:
  struct Element {
    const SceneObject* object = nullptr;
    int parent = -1;  // index in elements_, -1 for the canvas's own object
    const RectTransform* rect = nullptr;
    Image* image = nullptr;
  };
  struct Placed {
    bool live = false;  // active, with every parent
    Rect local;         // the box in its own space
    CanvasMapping to_canvas;
  };
  void Flatten(const SceneObject& object, int parent) const;
  void FlattenIfChanged() const;
  Image* RaycastCanvas(Vec2 canvas_point) const;
  // RaycastTop, shared by the press and the pointer-over question.
  Image* HitThisFrame(Vec2 screen) const;

  ScrollView* drag_ = nullptr;  // the view a drag began over, while the touch lasts
  // The tree under the canvas in drawing order (parents before children).
  mutable std::vector<Element> elements_;
  mutable std::vector<Placed> placed_;
  mutable std::uint64_t elements_generation_ = 0;
  struct Hit {
    std::int64_t frame = -1;
    std::uint64_t activity = 0;
    Vec2 screen;
    Image* image = nullptr;
  };
  mutable Hit hit_;
};

// The canvas an object belongs to: the nearest ancestor (or itself) with one.
Canvas* FindCanvas(const SceneObject& object);

}  // namespace engine

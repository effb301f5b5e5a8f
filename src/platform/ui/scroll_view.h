// A vertical list that scrolls by drag (the themes panel's buttons).
//
// VerticalLayout, on the list's content object, stacks the active children
// that have layout boxes from the top down: `padding` inside the content's
// edges, `spacing` between children, each child keeping its own height and,
// with `stretch_width`, filling the content's width between the paddings
// (otherwise centred). The content's height then follows its children. It
// lays out every frame while active (cheap, allocation-free), so children
// added by code settle on the next frame; Arrange() does it at once.
//
// ScrollView, on the viewport (the visible window, usually an image that is a
// raycast target), moves its content up and down while a drag that began over
// it goes on, keeping the content between its top resting at the viewport's
// top and its bottom at the viewport's bottom.
//
// Data: {"type": "VerticalLayout", "spacing": 16, "padding": [20, 20, 24, 24],
//        "stretch_width": true}                         // left, right, top, bottom
//       {"type": "ScrollView", "content": "SV_ThemesContent"}
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class RectTransform;

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

class VerticalLayout : public Behaviour {
 public:
  float spacing = 0.0f;
  Padding padding;
  bool stretch_width = true;

  void Arrange();
  void Update() override { Arrange(); }
  void Load(const nlohmann::json& data) override;
};

class ScrollView : public Behaviour {
 public:
  std::string content_name;

  RectTransform* content() const;
  // How far the content can move up from its top position.
  float ScrollRange() const;
  float scroll() const;
  // Puts the content `offset` canvas units up from its top position (clamped).
  void SetScroll(float offset);

  // Driven by the canvas: a drag began over this view, then moved.
  void BeginDrag(Vec2 canvas_point);
  void Drag(Vec2 canvas_point);
  void EndDrag() { dragging_ = false; }
  bool dragging() const { return dragging_; }

  void Awake() override;
  void Load(const nlohmann::json& data) override;

 private:
  RectTransform* content_ = nullptr;
  bool dragging_ = false;
  float drag_start_y_ = 0.0f;
  float scroll_at_start_ = 0.0f;
};

}  // namespace engine

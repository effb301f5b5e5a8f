// The input snapshot of one frame. The backend fills an InputState per frame;
// the game reads it through Input. Whether the pointer is over an interface
// element is answered by the interface layer through PointerOverUiQuery, so
// the engine core needs no knowledge of the layout.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace engine {

inline constexpr int kMaxTouches = 10;

// What the backend saw during one frame. Positions are screen pixels with the
// origin at the bottom-left corner.
struct InputState {
  bool back_key_down = false;  // Escape, or the phone's or browser's back
  bool pointer_down = false;   // primary button or first touch went down this frame
  bool pointer_held = false;   // primary button held (a touch counts through touch_count)
  int touch_count = 0;
  Vec2 mouse_position;
  std::array<Vec2, kMaxTouches> touches{};
  // Set by scripted input to say the pointer is over an interface element
  // when no interface layer is loaded.
  bool over_ui = false;
};

class PointerOverUiQuery {
 public:
  virtual ~PointerOverUiQuery() = default;
  virtual bool IsOverElement(Vec2 screen_point) const = 0;
};

class Input {
 public:
  bool GetBackKeyDown() const { return state_.back_key_down; }
  bool GetPointerDown() const { return state_.pointer_down; }
  // The primary button is held or a finger is on the screen: a drag goes on.
  bool IsPointerHeld() const { return state_.pointer_held || state_.touch_count > 0; }
  int touch_count() const { return state_.touch_count; }
  Vec2 mouse_position() const { return state_.mouse_position; }
  Vec2 touch(int index) const;
  // Touch 0 while a touch is active, else the mouse pointer.
  Vec2 PointerPosition() const;
  // Whether PointerPosition() is over an interface element.
  bool IsPointerOverUi() const;

  void set_state(const InputState& state) { state_ = state; }
  const InputState& state() const { return state_; }
  void set_ui_query(const PointerOverUiQuery* query) { ui_query_ = query; }

 private:
  InputState state_;
  const PointerOverUiQuery* ui_query_ = nullptr;
};

}  // namespace engine

/*
 * Answers pointer questions from the current frame's snapshot, with the first touch taking
 * precedence over the mouse.
 */
#include "platform/engine/input.h"

namespace engine {

Vec2 Input::touch(int index) const {
  // The kMaxTouches test keeps the read inside the array even if touch_count exceeds it.
  return index >= 0 && index < state_.touch_count && index < kMaxTouches ? state_.touches[index]
                                                                         : Vec2{};
}

Vec2 Input::PointerPosition() const {
  return state_.touch_count > 0 ? state_.touches[0] : state_.mouse_position;
}

bool Input::IsPointerOverUi() const {
  return state_.over_ui || (ui_query_ && ui_query_->IsOverElement(PointerPosition()));
}

}  // namespace engine

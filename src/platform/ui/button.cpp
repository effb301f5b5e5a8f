/*
 * Turns a press into a visual effect and a call. Press() checks the element, starts the scale
 * tween and hands over to OnPressed(): a button runs its named handler and then its listeners, a
 * toggle flips its value, refreshes its graphic and reports the change. Both find the named
 * handler in the shared UiHandlers table at Start, and try again when they need it while still
 * unbound, so a handler registered later is picked up.
 */
#include "platform/ui/button.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_handlers.h"
#include "platform/ui/ui_json.h"

namespace engine {

bool Selectable::Press() {
  if (!interactable || !object().ActiveInHierarchy()) return false;
  if (press_effect) {
    Vec3& scale = object().transform.scale;
    // The tween works on the object's own scale through this pointer, so it must not outlive the
    // object; OnDestroy() stops it by the same owner. A scale of 1 with press_scale 1.15 starts at
    // 1.15; z is left alone.
    engine().motion().tweens().ScaleFrom(&object(), &scale,
                                         {scale.x * press_scale, scale.y * press_scale, scale.z},
                                         {.duration = press_time, .ease = Ease::kOutExpo});
  }
  OnPressed();
  return true;
}

void Selectable::OnDestroy() {
  engine().motion().tweens().StopByOwner(&object());
}

void Selectable::LoadSelectable(const nlohmann::json& data) {
  // A missing key keeps the value the field already has.
  interactable = JsonBool(data, "interactable").value_or(interactable);
  press_effect = JsonBool(data, "press_effect").value_or(press_effect);
  press_scale = JsonNumber(data, "press_scale").value_or(press_scale);
  press_time = JsonNumber(data, "press_time").value_or(press_time);
}

bool Button::Bind() {
  // Once a handler is held the lookup is skipped, so a later change of on_click does not rebind.
  if (on_click.empty() || handler_) return true;
  if (const auto* h = UiHandlers::Shared().FindClick(on_click)) {
    handler_ = *h;
    return true;
  }
  // A press calls Bind() again, so without this flag an unknown name would log on each press.
  if (!bind_tried_) {
    LogParts("WARNING: button \"", object().name(), "\" names the unknown handler \"", on_click,
             "\"");
  }
  bind_tried_ = true;
  return false;
}

void Button::OnPressed() {
  Bind();
  if (handler_) handler_();
  // Listeners may add or remove listeners; run the ones present at the press.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i)
    listeners_[i]();
}

void Button::Load(const nlohmann::json& data) {
  LoadSelectable(data);
  on_click = JsonString(data, "on_click").value_or(on_click);
}

bool Toggle::Bind() {
  if (on_value_changed.empty() || handler_) return true;
  if (const auto* h = UiHandlers::Shared().FindChange(on_value_changed)) {
    handler_ = *h;
    return true;
  }
  if (!bind_tried_) {
    LogParts("WARNING: toggle \"", object().name(), "\" names the unknown handler \"",
             on_value_changed, "\"");
  }
  bind_tried_ = true;
  return false;
}

void Toggle::SetIsOn(bool on, bool notify) {
  const bool changed = on != is_on_;
  // The value and the graphic are settled before the handler runs, so a handler that reads is_on()
  // sees the new state.
  is_on_ = on;
  ShowGraphic();
  if (changed && notify) {
    Bind();
    if (handler_) handler_(is_on_);
  }
}

void Toggle::ShowGraphic() {
  if (graphic.empty()) return;
  if (SceneObject* g = object().FindDescendant(graphic)) g->SetActive(is_on_);
}

void Toggle::Load(const nlohmann::json& data) {
  LoadSelectable(data);
  // Written directly instead of through SetIsOn(), so loading never calls the change handler.
  is_on_ = JsonBool(data, "is_on").value_or(is_on_);
  graphic = JsonString(data, "graphic").value_or(graphic);
  on_value_changed = JsonString(data, "on_value_changed").value_or(on_value_changed);
}

}  // namespace engine

// A button: a tappable element that calls its handler when pressed.
//   on_click        the name of a handler in UiHandlers (may be empty); code
//                   can add listeners too (the theme buttons do)
//   interactable    a button that is not interactable ignores presses (it still
//                   blocks the tap from what lies under it)
//   press_effect    a quick scale punch (to `press_scale` times its scale and
//                   back in `press_time` seconds) through the motion tweens
// The tap lands on the topmost raycast-target image under the pointer; the
// nearest button at or above that image in the hierarchy takes it.
//
// Data: {"type": "Button", "on_click": "OnMainMenu_ButtonClassic",
//        "interactable": true, "press_effect": true, "press_scale": 1.15,
//        "press_time": 0.2}
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {

class Selectable : public Behaviour {
 public:
  bool interactable = true;
  bool press_effect = true;
  float press_scale = 1.15f;
  float press_time = 0.2f;

  // A press that the canvas routed here: plays the effect and acts, unless
  // the element is not interactable. Returns whether it acted.
  bool Press();
  // Ends a press effect still running on the object.
  void OnDestroy() override;

 protected:
  virtual void OnPressed() = 0;
  void LoadSelectable(const nlohmann::json& data);
};

class Button : public Selectable {
 public:
  std::string on_click;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // Looks the named handler up; logs once if it is unknown. True when bound
  // (or when no name is given).
  bool Bind();
  bool bound() const { return static_cast<bool>(handler_); }

  void Start() override { Bind(); }
  void Load(const nlohmann::json& data) override;

 protected:
  void OnPressed() override;

 private:
  std::function<void()> handler_;  // a copy: clearing the table leaves it valid
  bool bind_tried_ = false;
  std::vector<std::function<void()>> listeners_;
};

// A toggle: a press flips `is_on`, shows or hides its graphic (the descendant
// named by "graphic", the check mark) and calls its change handler with the
// new value.
// Data: {"type": "Toggle", "is_on": true, "graphic": "Checkmark",
//        "on_value_changed": "OnToggleTutorialChanged", "interactable": true}
class Toggle : public Selectable {
 public:
  std::string on_value_changed;
  std::string graphic;

  bool is_on() const { return is_on_; }
  // Sets the value; with `notify` the change handler runs when it changed.
  void SetIsOn(bool on, bool notify = true);
  bool Bind();

  void Awake() override { ShowGraphic(); }
  void Start() override { Bind(); }
  void Load(const nlohmann::json& data) override;

 protected:
  void OnPressed() override { SetIsOn(!is_on_); }

 private:
  void ShowGraphic();
  bool is_on_ = true;
  std::function<void(bool)> handler_;
  bool bind_tried_ = false;
};

}  // namespace engine

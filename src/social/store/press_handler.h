// A store-link button of the web-browser build: a finger or the mouse going
// down on it opens the game's page on the store it names (the maker's site
// when it names none). The buttons are shown only in the web build; in any
// other build a press does nothing.
//
// It takes the press the interface routes to the button itself, so it stands
// in the place of a Button component.
// Data: {"type": "PressHandler", "button_store": "kGooglePlay",
//        "press_effect": true}   (button_store: kNone, kGooglePlay, kAppStore)
#pragma once

#include <string_view>

#include "platform/ui/button.h"

class PressHandler : public engine::Selectable {
 public:
  enum class ButtonStore { kNone = 0, kGooglePlay = 1, kAppStore = 2 };

  ButtonStore button_store_ = ButtonStore::kNone;

  // The address a button of `store` opens.
  static std::string_view StoreAddress(ButtonStore store);

  void OnPointerDown();
  // Opens `url` in the browser in the web build; nothing in any other build.
  void OpenLinkJSPlugin(std::string_view url);

  void Load(const nlohmann::json& data) override;

 protected:
  void OnPressed() override { OnPointerDown(); }
};

/*
 * Turns a press on a store button into a web address. Load keeps the store named in the data, and
 * OnPointerDown maps it through StoreAddress and passes the result to OpenLinkJSPlugin, which
 * drops it outside the web build.
 */
#include "social/store/press_handler.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_json.h"
#include "social/links/game_links.h"

std::string_view PressHandler::StoreAddress(ButtonStore store) {
  switch (store) {
    case ButtonStore::kGooglePlay:
      return GameLinks::GooglePlay();
    case ButtonStore::kAppStore:
      return GameLinks::AppStore();
    case ButtonStore::kNone:
      // Breaks instead of returning, so kNone and a value outside the enumeration share the
      // website fallback below.
      break;
  }
  return GameLinks::Website();
}

void PressHandler::OnPointerDown() {
  OpenLinkJSPlugin(StoreAddress(button_store_));
}

void PressHandler::OpenLinkJSPlugin(std::string_view url) {
  engine::DeviceServices& device = engine().device();
  if (!device.IsWebBuild()) return;
  device.OpenUrl(url);
}

void PressHandler::Load(const nlohmann::json& data) {
  LoadSelectable(data);
  // An absent name becomes kNone here, so only a name that was given but not recognised is warned
  // about.
  const std::string store = engine::JsonString(data, "button_store").value_or("kNone");
  if (store == "kGooglePlay") {
    button_store_ = ButtonStore::kGooglePlay;
  } else if (store == "kAppStore") {
    button_store_ = ButtonStore::kAppStore;
  } else {
    if (store != "kNone") {
      // Loaded before it joins its object, so the line names the store only.
      engine::LogParts("WARNING: unknown store \"", store, "\" on a store-link button");
    }
    button_store_ = ButtonStore::kNone;
  }
}

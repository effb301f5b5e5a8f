/*
 * Keeps click and change handlers in two separate maps keyed by name, so one name may sit in both.
 * Lookups hand back pointers into the maps.
 */
#include "platform/ui/ui_handlers.h"

namespace engine {

UiHandlers& UiHandlers::Shared() {
  static UiHandlers handlers;
  return handlers;
}

// A name added twice keeps the later handler, replaced in its existing map node.
void UiHandlers::Add(std::string_view name, Click handler) {
  clicks_.insert_or_assign(std::string(name), std::move(handler));
}

void UiHandlers::AddChange(std::string_view name, Change handler) {
  changes_.insert_or_assign(std::string(name), std::move(handler));
}

// The pointer stays valid while other names are added, but dangles after Clear().
const UiHandlers::Click* UiHandlers::FindClick(std::string_view name) const {
  auto it = clicks_.find(name);
  return it == clicks_.end() ? nullptr : &it->second;
}

const UiHandlers::Change* UiHandlers::FindChange(std::string_view name) const {
  auto it = changes_.find(name);
  return it == changes_.end() ? nullptr : &it->second;
}

bool UiHandlers::Contains(std::string_view name) const {
  return clicks_.find(name) != clicks_.end() || changes_.find(name) != changes_.end();
}

void UiHandlers::Clear() {
  clicks_.clear();
  changes_.clear();
}

}  // namespace engine

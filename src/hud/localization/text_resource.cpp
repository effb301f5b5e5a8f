/*
 * Turns a shared-cache lookup into a plain string copy, or nullopt when it fails.
 */
#include "hud/localization/text_resource.h"

#include "platform/resources/resources.h"

namespace quor {

std::optional<std::string> LoadTextResource(std::string_view name) {
  if (auto text = engine::Resources::Shared().LoadText(name)) return text->text;
  return std::nullopt;
}

}  // namespace quor

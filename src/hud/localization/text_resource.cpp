#include "hud/localization/text_resource.h"

#include "platform/core/log.h"

#if __has_include("platform/resources/resources.h")
#include "platform/resources/resources.h"
#define BRIMBLOW_HAS_RESOURCES 1
#endif

namespace quor {

std::optional<std::string> LoadTextResource(std::string_view name) {
#ifdef BRIMBLOW_HAS_RESOURCES
  if (auto text = engine::Resources::Shared().LoadText(name)) return text->text;
  return std::nullopt;
#else
  // Built without the resource loader: nothing can be read.
  engine::LogParts("ERROR: no resource loader to read \"", name, "\"");
  return std::nullopt;
#endif
}

}  // namespace quor

// The game's sources of configurations, fonts and materials.
#include "themes/fonts/font_manager.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/resources/resources.h"

FontManager::Links& FontManager::links() {
  static Links bound;
  return bound;
}

FontManager::Sources FontManager::GameSources() {
  Sources sources;
  // The theme in force names the configuration. Fonts are never asked for
  // before the themes exist; should that happen, the name in use stands in.
  sources.configuration = []() -> std::string {
    if (const Links& bound = links(); bound.theme_configuration) {
      if (std::optional<std::string> name = bound.theme_configuration()) return *std::move(name);
    }
    engine::LogParts("WARNING: fonts asked for before a theme is in force; reading \"",
                     current_font_, "\"");
    return current_font_;
  };
  sources.text = quor::LoadTextResource;
  sources.font = [](std::string_view name) -> FontRef {
    return engine::Resources::Shared().LoadFont(name);
  };
  sources.material = [](std::string_view name) -> MaterialRef {
    return engine::Resources::Shared().LoadMaterial(name);
  };
  return sources;
}

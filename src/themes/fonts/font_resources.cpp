// The game's sources of configurations, fonts and materials.
#include "themes/fonts/font_manager.h"

#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "themes/manager/theme_manager.h"

FontManager::Sources FontManager::GameSources() {
  Sources sources;
  // The theme in force names the configuration. Fonts are never asked for
  // before the themes exist; should that happen, the name in use stands in.
  sources.configuration = []() -> std::string {
    if (ThemeManager::instance && ThemeManager::instance->CurrentTheme())
      return ThemeManager::instance->CurrentTheme()->HudLocalConfiguration();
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

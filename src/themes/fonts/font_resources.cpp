// The game's sources of configurations, fonts and materials.
#include "themes/fonts/font_manager.h"

#if __has_include("platform/resources/resources.h")
#include "platform/resources/resources.h"
#define BRIMBLOW_HAS_RESOURCES 1
#endif

FontManager::Sources FontManager::GameSources() {
  Sources sources;
  // The theme catalogue supplies the current theme's configuration once it is
  // wired in; until then the name in use stands for it (the HUD writes the
  // theme's name into CurrentFont before it asks for fonts).
  sources.text = quor::LoadTextResource;
#ifdef BRIMBLOW_HAS_RESOURCES
  sources.font = [](std::string_view name) -> FontRef {
    return engine::Resources::Shared().LoadFont(name);
  };
  sources.material = [](std::string_view name) -> MaterialRef {
    return engine::Resources::Shared().LoadMaterial(name);
  };
#endif
  return sources;
}

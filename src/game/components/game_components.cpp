/*
 * Wires the managers' callbacks and then pairs component classes with the text names under which
 * the engine's registry knows them. The names are separate literals, so renaming a class does not
 * rename its entry; scenes and templates that use the old text depend on the literal staying as it
 * is.
 */
#include "game/components/game_components.h"

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/components/manager_binding.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/pool/gradient_image_h.h"
#include "game/pool/pool_manager.h"
#include "game/texts/vanishing_text_ui.h"
#include "hud/manager/button_scroll_view.h"
#include "hud/manager/hud_manager.h"
#include "social/store/press_handler.h"
#include "themes/manager/theme_manager.h"
#include "tutorial/controller/tutorial.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Binding needs no manager to exist yet, because the bound functions look up each instance only
  // when they are called.
  BindManagers();
  registry.Register<GameManager>("GameManager");
  registry.Register<LevelManager>("LevelManager");
  registry.Register<PoolManager>("PoolManager");
  registry.Register<ThemeManager>("ThemeManager");
  registry.Register<HudManager>("HudManager");
  registry.Register<AudioManager>("AudioManager");
  registry.Register<Tutorial>("Tutorial");
  registry.Register<BalloonScript>("BalloonScript");
  registry.Register<VanishingText>("VanishingText");
  registry.Register<VanishingTextUI>("VanishingTextUI");
  registry.Register<GradientImageH>("GradientImageH");
  registry.Register<PressHandler>("PressHandler");
  registry.Register<Button_ScrollView>("Button_ScrollView");
}

/*
 * Drives the interface from the game's state, one frame at a time. Step reads the game and HUD
 * managers, decides whether a button is due, and TapOn turns that button's name into a screen
 * position for the scripted input. Only the prepared_ flag is kept between frames; no tap is
 * remembered, so one is repeated until the state it waits on changes.
 */
#include "app/simulator/hud_driver.h"

#include <string_view>

#include "game/flow/game_manager.h"
#include "game/shared/services.h"
#include "hud/localization/localization_text.h"
#include "hud/manager/hud_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/ui/rect_transform.h"
#include "themes/fonts/font_manager.h"
#include "tutorial/controller/tutorial.h"

namespace {

using State = GameManager::State;
using StateGame = GameManager::StateGame;

std::string_view ModeButton(quor::GameMode mode) {
  switch (mode) {
    case quor::GameMode::kArcade:
      return "ButtonMainMenu_Arcade";
    case quor::GameMode::kChallenge:
      return "ButtonMainMenu_Challenge";
    // Any other mode, kNone included, taps Classic.
    default:
      return "ButtonMainMenu_Classic";
  }
}

// Taps the centre of an element that is shown, as a finger would.
bool TapOn(engine::Engine& engine, engine::ScriptedInput& input, std::string_view element) {
  const engine::SceneObject* o = engine.scene().Find(element);
  const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Camera* camera = engine.main_camera();
  if (!rt || !camera || !o->ActiveInHierarchy()) return false;
  // Corners 0 and 2 are averaged as opposite ones: x of 100 and 300 gives 200.
  const auto c = rt->WorldCorners();
  input.Tap(camera->WorldToScreenPoint({(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f}));
  return true;
}

}  // namespace

void HudDriver::PrepareInterface() {
  LocalizationText::getText("nice");
  FontManager::FontContent();
  FontManager::MaterialContent();
}

void HudDriver::Step(engine::Engine& engine, engine::ScriptedInput& input) {
  GameManager* game = services().game();
  HudManager* hud = services().hud();
  if (!game || !hud) return;
  // Happens once per driver, ahead of the tap below that picks a mode.
  if (game->state() == State::kMenu && !prepared_) {
    prepared_ = true;
    PrepareInterface();
  }
  Tutorial* tutorial = services().tutorial();
  if (game->state() == State::kTutorial && tutorial) tutorial->tutorial_finished_ = true;
  // The main menu waiting, its slide landed: pick the mode.
  if (game->state() == State::kMenu && game->state_menu() == GameManager::StateMenu::kWaiting &&
      game->game_mode() == quor::GameMode::kNone &&
      hud->CurrentMenuPanel() == HudManager::MenuPanel::kMain && !hud->SlideRunning()) {
    // Once a mode is set, game_mode() is no longer kNone and the taps stop.
    TapOn(engine, input, ModeButton(mode_));
  }
  // The results done: play again.
  if (game->state() == State::kGame && game->state_game() == StateGame::kInResumeScore &&
      hud->CanExitResume() && !hud->IsPanelResumeClosed()) {
    // A false result is ignored here: the next frame tries again while the conditions hold.
    TapOn(engine, input, "ButtonResume_Retry");
  }
}

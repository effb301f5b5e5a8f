#include "app/simulator/hud_driver.h"

#include "game/flow/game_manager.h"
#include "hud/localization/localization_text.h"
#include "hud/manager/hud_manager.h"
#include "themes/fonts/font_manager.h"
#include "tutorial/controller/tutorial.h"

using StateGame = GameManager::StateGame;

void HudDriver::PrepareInterface() {
  LocalizationText::getText("nice");
  FontManager::FontContent();
  FontManager::MaterialContent();
}

void HudDriver::Step(float dt) {
  GameManager* game = GameManager::instance;
  HudManager* hud = HudManager::instance;
  if (!game || !hud) return;
  hud->record_calls_ = false;
  const int state = game->state() == GameManager::State::kGame
                        ? static_cast<int>(game->state_game())
                        : -1 - static_cast<int>(game->state());
  if (state != last_state_) {
    last_state_ = state;
    in_state_ = 0.0f;
  }
  in_state_ += dt;
  if (game->state() == GameManager::State::kMenu && !prepared_) {
    prepared_ = true;
    PrepareInterface();
  }
  if (game->state() == GameManager::State::kTutorial && Tutorial::instance) {
    Tutorial::instance->tutorial_finished_ = true;
  }
  if (game->state() != GameManager::State::kGame) return;
  switch (game->state_game()) {
    case StateGame::kInit:
      hud->start_is_off_ = hud->game_over_is_off_ = hud->panel_resume_is_closed_ = false;
      break;
    case StateGame::kStarting:
      if (in_state_ >= kCountdownSeconds) hud->start_is_off_ = true;
      break;
    case StateGame::kInGameOver:
      if (in_state_ >= kGameOverSeconds) hud->game_over_is_off_ = true;
      break;
    case StateGame::kInResumeScore:
      if (in_state_ >= kResultsSeconds) {
        game->OnPanelResumePlayAgain(true);
        hud->panel_resume_is_closed_ = true;
      }
      break;
    default:
      break;
  }
}

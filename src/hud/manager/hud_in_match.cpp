// The in-match HUD: the score bar for each mode, the clock with its warning
// and last-seconds countdown, points with the new-record text, the combo
// display, the hearts, the centre texts around a match and the pause button.
#include "hud/manager/hud_manager.h"

using engine::Color;

// --- Preparations --------------------------------------------------------------

void HudManager::ResetForNewMatch(int best_points, int best_combo) {
  // Runs first in each mode's preparation, so the Show calls that follow have the last word on
  // what is visible. It clears the pause flag and the backdrop that OnButtonPauseInGame sets.
  score_.ResetForNewMatch(best_points, best_combo);
  game_is_paused_ = false;
  ShowPanelBackground(false);
}

// Of the three modes that prepare anything, this is the one that shows hearts and no clock, so it
// sets no starting time.
void HudManager::PrepareModeClassic(int best_points, int best_combo) {
  ResetForNewMatch(best_points, best_combo);
  ShowPanelInGameScore(true);
  ShowScoreCombo(true);
  ShowScoreTime(false);
  ShowScoreLife(true);
  ShowScorePoints(true);
  score_.SetMode("classic");
}

void HudManager::PrepareModeArcade(int best_points, int best_combo) {
  ResetForNewMatch(best_points, best_combo);
  ShowPanelInGameScore(true);
  ShowScoreCombo(true);
  ShowScoreLife(false);
  // The starting time, 60 with no bonus, is handed over before the clock text is switched on.
  OnUpdateMatchTime(60, 0);
  ShowScoreTime(true);
  ShowScorePoints(true);
  score_.SetMode("arcade");
}

void HudManager::PrepareModeChallenge(int best_points, int best_combo) {
  ResetForNewMatch(best_points, best_combo);
  ShowPanelInGameScore(true);
  ShowScoreCombo(true);
  ShowScoreLife(false);
  // The time of 90 and the mode key are all that separate this mode from arcade.
  OnUpdateMatchTime(90, 0);
  ShowScoreTime(true);
  ShowScorePoints(true);
  score_.SetMode("challenge");
}

// Relax has rules but no menu entry: it prepares nothing.
void HudManager::PrepareModeRelax(int, int) {}

// --- Match events ----------------------------------------------------------------

void HudManager::OnUpdateMatchTime(int seconds, int bonus) {
  score_.OnUpdateMatchTime(seconds, bonus);
}

void HudManager::FadeToTransparentCountDown(Color color) {
  score_.FadeCountDown(color);
}

void HudManager::OnPointsTaken(int value) {
  score_.OnPointsTaken(value);
}

void HudManager::FadeToTransparentNewRecord(Color color) {
  score_.FadeNewRecord(color);
}

// The colour marks setting is passed with each call, so a change made in the settings reaches the
// next combo without any resetting.
void HudManager::OnCombo(int order, int color_index) {
  score_.OnCombo(order, color_index, color_marks_enabled_);
}

void HudManager::OnLifeLost(int life) {
  score_.OnLifeLost(life);
}

void HudManager::OnLifeWon(int life) {
  score_.OnLifeWon(life);
}

// --- Switches ------------------------------------------------------------------

void HudManager::ShowPanelScore(bool enabled) {
  // Switches the same element as ShowPanelInGameScore, so whichever of the two is called last
  // wins.
  ui_.SetActive(HudId::kPanelInGameScore, enabled);
}

void HudManager::ShowPanelInGameScore(bool enabled) {
  ui_.SetActive(HudId::kPanelInGameScore, enabled);
}

void HudManager::ShowScorePoints(bool enabled) {
  ui_.SetActive(HudId::kTextScorePoints, enabled);
}

void HudManager::ShowScoreCombo(bool enabled) {
  ui_.SetActive(HudId::kTextScoreCombos, enabled);
}

void HudManager::ShowScoreTime(bool enabled) {
  ui_.SetActive(HudId::kTextScoreTime, enabled);
}

void HudManager::ShowScoreLife(bool enabled) {
  score_.ShowLives(enabled);
}

void HudManager::ShowScorePauseButton(bool enabled) {
  ui_.SetActive(HudId::kButtonScorePause, enabled);
}

void HudManager::SetRecordTexts(bool shown) const {
  ui_.SetActive(HudId::kTextInGameTextRecordPoints, shown);
  ui_.SetActive(HudId::kTextInGameTextRecordCombos, shown);
  ui_.SetActive(HudId::kTextInGameRecordPoints, shown);
  ui_.SetActive(HudId::kTextInGameRecordCombo, shown);
}

// False does not mean hide: true runs the start sequence and false the game-over sequence. If the
// current panel is still kInPause, neither runs and only the common tail below takes effect.
void HudManager::ShowPanelInGameTexts(bool enabled) {
  bool records = false;
  if (nav_.Current() != MenuPanel::kInPause) {
    if (enabled) {
      // Both flags go down before the sequence starts, so a caller polling IsStartOff() cannot
      // read the previous match's true.
      start_is_off_ = false;
      can_pause_game_ = false;
      StartSequence("ManageStartMatch", ManageStartMatch());
      // A best of 0 keeps the record texts hidden, while a best of 120 shows them. The game-over
      // branch leaves them hidden.
      records = score_.StartingBestPoints() != 0;
    } else {
      game_over_is_off_ = false;
      can_pause_game_ = false;
      ShowScorePauseButton(false);
      StartSequence("ManageGameOver", ManageGameOver());
    }
  }
  // Must stay below the kInPause test, which reads the value this line overwrites.
  nav_.SetCurrent(MenuPanel::kInGame);
  SetRecordTexts(records);
  ui_.SetActive(HudId::kTextInGameNewRecord, false);
  ui_.SetActive(HudId::kTextInGameCountDownNumber, false);
}

void HudManager::DeactivatePanelInGame() {
  game_over_is_off_ = false;
  start_is_off_ = false;
  game_is_paused_ = false;
  ShowScorePauseButton(false);
  SetRecordTexts(false);
  ui_.SetActive(HudId::kTextInGameStarting, false);
  ui_.SetActive(HudId::kTextInGameGameOver, false);
  ui_.SetActive(HudId::kTextInGameNewRecord, false);
  ui_.SetActive(HudId::kTextInGameCountDownNumber, false);
}

// The pause clock restarts here because OnPanelPause_ButtonBack asks it whether the pause may end
// yet. ShowPanelPause comes last and also makes kInPause the current panel and hides the pause
// button.
void HudManager::OnButtonPauseInGame() {
  nav_.RestartPauseClock();
  game_is_paused_ = true;
  PlayClick();
  ShowPanelInGameScore(false);
  ShowPanelBackground(true);
  ShowPanelPause(true);
}

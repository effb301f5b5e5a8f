// What the interface's buttons choose, answered by the game flow, which sits
// above the interface: the binding tells the HUD who answers
// (HudManager::links(), game/components/manager_binding.cpp).
#pragma once

class HudChoices {
 public:
  // The main menu's mode buttons.
  virtual void OnMainMenuClassic() = 0;
  virtual void OnMainMenuArcade() = 0;
  virtual void OnMainMenuChallenge() = 0;
  virtual void OnMainMenuRelax() = 0;
  // The pause panel's Quit and Reset.
  virtual void OnPanelPauseQuit() = 0;
  virtual void OnPanelPauseResetLevel() = 0;
  // The results panel's Retry (true) or Back (false).
  virtual void OnPanelResumePlayAgain(bool play_again) = 0;
  // The exit panel's answers.
  virtual void OnExitGame_KeepPlaying() = 0;
  virtual void OnExitGame_Exit() = 0;
  // The results' count-up reached the match's records.
  virtual void SaveMatchResult(int level_best_points, int level_best_combo) = 0;

 protected:
  ~HudChoices() = default;
};

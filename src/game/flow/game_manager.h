// The spine of the game: reads the back key and taps once per frame and steps
// a three-level state machine (top level, main menu, match). It decides when
// the loading screen ends, when the menu shows, whether the tutorial runs
// before a match, when a match starts, pauses, ends and restarts, and when the
// game quits. It owns the records (best points and best combo per mode) and
// relays the match events of LevelManager to the HUD.
//
// It talks to the other managers only through their instances; every
// hand-over from them is a flag polled on the next frame, so the order in
// which the engine steps the managers within a frame does not matter.
#pragma once

#include <array>

#include "game/flow/tap_target.h"
#include "game/level/match_events.h"
#include "game/shared/game_types.h"
#include "hud/manager/hud_choices.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/layers.h"
#include "platform/scene/single_instance.h"

class GameManager : public engine::SingleInstance<GameManager>,
                    public MatchEvents,
                    public HudChoices {
 public:
  enum class State {
    kNone = 0,
    kInit = 1,
    kIntro = 2,
    kGame = 3,
    kMenu = 4,
    kTutorial = 5,
    kQuittingGame = 6
  };
  enum class StateMenu { kNone = 0, kInit = 1, kWaiting = 2, kExiting = 3 };
  enum class StateGame {
    kNone = 0,
    kInit = 1,
    kStarting = 2,
    kPlaying = 3,
    kPausing = 4,
    kInGameOver = 5,
    kInResumeScore = 6,
    kExiting = 7
  };

  static constexpr int kMaxRaycastResults = 60;
  static constexpr float kIntroMinSeconds = 3.0f;
  static constexpr float kTapRayDistance = 100.0f;

  void Start() override;
  void Update() override;

  // Main-menu buttons: choose the mode; the menu reacts on the next frame.
  void OnMainMenuClassic() override { game_mode_ = quor::GameMode::kClassic; }
  void OnMainMenuArcade() override { game_mode_ = quor::GameMode::kArcade; }
  void OnMainMenuChallenge() override { game_mode_ = quor::GameMode::kChallenge; }
  void OnMainMenuRelax() override { game_mode_ = quor::GameMode::kRelax; }

  // Pause panel: leave the match at once for the menu, or restart it.
  void OnPanelPauseQuit() override;
  void OnPanelPauseResetLevel() override;
  // Results panel: retry (true) or back to the menu (false).
  void OnPanelResumePlayAgain(bool play_again) override { play_again_ = play_again; }
  // Exit dialog.
  void OnExitGame_KeepPlaying() override {}
  void OnExitGame_Exit() override { state_ = State::kQuittingGame; }
  // The application lost focus or was minimised (true) or came back (false).
  void OnApplicationPause(bool paused);

  // Match events from LevelManager, relayed to the HUD.
  void OnUpdateMatchTime(int seconds, int bonus) override;
  void OnLifeLost(int life) override;
  void OnLifeWon(int life) override;
  void OnPointsTaken(int value) override;
  void OnCombo(int order, int color_index) override;

  // Called by the results panel when it opens: keeps a new points record of
  // the current mode together with the combo passed, then saves.
  void SaveMatchResult(int level_best_points, int level_best_combo) override;
  void SaveGameData();
  // The system may end the game at any moment now, without another frame (a
  // browser tab hidden or closed, the display gone): saves at once, unless
  // the save has not been loaded yet or the build is the browser teaser.
  void SaveOnLeaving();

  void ForceToGameExiting();
  void PauseElementsInGame(bool pause);
  void PrepareModeClassic();
  void PrepareModeArcade();
  void PrepareModeChallenge();
  void PrepareModeRelax();

  // Records, read and written by the saved data.
  int LevelBestPoints_Classic() const { return Best(quor::GameMode::kClassic); }
  int LevelBestPoints_Arcade() const { return Best(quor::GameMode::kArcade); }
  int LevelBestPoints_Challenge() const { return Best(quor::GameMode::kChallenge); }
  int LevelBestPoints_Relax() const { return Best(quor::GameMode::kRelax); }
  int LevelBestCombo_Classic() const { return Combo(quor::GameMode::kClassic); }
  int LevelBestCombo_Arcade() const { return Combo(quor::GameMode::kArcade); }
  int LevelBestCombo_Challenge() const { return Combo(quor::GameMode::kChallenge); }
  int LevelBestCombo_Relax() const { return Combo(quor::GameMode::kRelax); }
  void SetLevelBestPoints_Classic(int v) { SetBest(quor::GameMode::kClassic, v); }
  void SetLevelBestPoints_Arcade(int v) { SetBest(quor::GameMode::kArcade, v); }
  void SetLevelBestPoints_Challenge(int v) { SetBest(quor::GameMode::kChallenge, v); }
  void SetLevelBestPoints_Relax(int v) { SetBest(quor::GameMode::kRelax, v); }
  void SetLevelBestCombo_Classic(int v) { SetCombo(quor::GameMode::kClassic, v); }
  void SetLevelBestCombo_Arcade(int v) { SetCombo(quor::GameMode::kArcade, v); }
  void SetLevelBestCombo_Challenge(int v) { SetCombo(quor::GameMode::kChallenge, v); }
  void SetLevelBestCombo_Relax(int v) { SetCombo(quor::GameMode::kRelax, v); }

  State state() const { return state_; }
  StateMenu state_menu() const { return state_menu_; }
  StateGame state_game() const { return state_game_; }
  quor::GameMode game_mode() const { return game_mode_; }
  bool key_pressed() const { return key_pressed_; }
  bool back_button_pressed() const { return back_button_pressed_; }
  bool play_again() const { return play_again_; }
  float elapsed_time() const { return elapsed_time_; }

 private:
  void OnAwake() override;
  void OnRelease() override;

  // The save was loaded in this run, so a save keeps the player's record.
  bool SaveLoaded() const;
  void CheckInput();
  void TapHitTest();
  void FSM_Init();
  void FSM_Intro();
  void FSM_Menu();
  void FSM_Menu_Init();
  void FSM_Menu_Waiting();
  void FSM_Menu_Exiting();
  void FSM_Tutorial();
  void FSM_Game();
  void FSM_Game_Init();
  void FSM_Game_Starting();
  void FSM_Game_Playing();
  void FSM_Game_Pausing();
  void FSM_Game_InGameOver();
  void FSM_Game_InResumeScore();
  void FSM_Game_Exiting();
  void FSM_QuitGame();
  void ChangeToGameInGameOver();
  void ChangeToGameInResume();
  // One log line whenever the state, or the sub-state in force, changed.
  void LogStateChange();

  int Best(quor::GameMode mode) const { return game_best_points_[quor::ToIndex(mode)]; }
  int Combo(quor::GameMode mode) const { return game_best_combo_[quor::ToIndex(mode)]; }
  void SetBest(quor::GameMode mode, int v) { game_best_points_[quor::ToIndex(mode)] = v; }
  void SetCombo(quor::GameMode mode, int v) { game_best_combo_[quor::ToIndex(mode)] = v; }

  State state_ = State::kNone;
  StateMenu state_menu_ = StateMenu::kNone;
  StateGame state_game_ = StateGame::kNone;
  std::array<int, quor::kGameModeCount> game_best_points_{};
  std::array<int, quor::kGameModeCount> game_best_combo_{};
  std::array<engine::RaycastHit2D, kMaxRaycastResults> raycast_results_{};
  std::array<TapCandidate, kMaxRaycastResults> tap_candidates_{};
  engine::LayerMask layer_balloon_;
  bool back_button_pressed_ = false;
  bool key_pressed_ = false;
  float elapsed_time_ = 0.0f;
  quor::GameMode game_mode_ = quor::GameMode::kNone;
  bool play_again_ = false;

  State logged_state_ = State::kNone;
  StateMenu logged_menu_ = StateMenu::kNone;
  StateGame logged_game_ = StateGame::kNone;
};

// The enumerator's own name ("kPlaying"), for log lines.
const char* StateName(GameManager::State state);
const char* StateName(GameManager::StateMenu state);
const char* StateName(GameManager::StateGame state);

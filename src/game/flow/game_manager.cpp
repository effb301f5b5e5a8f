/*
 * Runs the top-level state machine one step per frame: start-up, intro, menu, an optional
 * tutorial, the match, then the menu or another match. Update reads the input first and then calls
 * the current state's function, which polls the pool, themes, HUD or tutorial and moves on once
 * they are ready. The level, the HUD panels and the engine's hooks also call in and change the
 * same state variables, so a state function is not their only writer. elapsed_time_ is one clock
 * shared by the states and restarted at many transitions.
 */
#include "game/flow/game_manager.h"

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game/rules/records.h"
#include "game/shared/services.h"
#include "hud/manager/hud_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "themes/manager/theme_manager.h"
#include "tutorial/controller/tutorial.h"

using quor::GameMode;

namespace {

// The application and version the records are stamped with.
constexpr const char* kAppName = "Brimblow";
constexpr int kAppCode = 10;
constexpr int kAppMonth = 12;
constexpr int kAppYearCreation = 2017;
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 59;
constexpr int kVersionBuild = 0;
constexpr int kVersionRevision = 3;
constexpr int kVersionYear = 2020;

// A setting of the build (BRIMBLOW_WEB_TEASER).
constexpr bool kWebTeaser = BRIMBLOW_WEB_TEASER != 0;

// Looked up on each call instead of being cached; the result is null when there is no HUD, which
// is why most callers test it.
HudManager* Hud() {
  return services().hud();
}
LevelManager* Level() {
  return services().level();
}

}  // namespace

// Both hooks capture this, so they must not outlive the object; OnRelease empties them.
void GameManager::OnAwake() {
  layer_balloon_ = engine::LayerMask::GetMask({"Balloon"});
  // Closing the window is the player quitting: the same path as the exit
  // dialog, so the game is saved first.
  engine().set_system_quit_hook([this] { OnExitGame_Exit(); });
  engine().set_application_pause_hook([this](bool paused) { OnApplicationPause(paused); });
}

void GameManager::OnRelease() {
  engine().set_system_quit_hook({});
  engine().set_application_pause_hook({});
}

// Only the HUD is told here. The match state follows when FSM_Game_Playing next finds the HUD
// paused. Returning to the application does nothing, so the player resumes through the pause
// panel.
void GameManager::OnApplicationPause(bool paused) {
  // Leaving the game mid-match pauses it as the pause button would.
  if (!paused || state_ != State::kGame || state_game_ != StateGame::kPlaying) return;
  if (Hud() && Hud()->CanPauseGame() && !Hud()->IsPaused()) Hud()->OnButtonPauseInGame();
}

// Leaves the machine in kInit; the wait for the pool and the HUD then happens in FSM_Init, frame
// by frame.
void GameManager::Start() {
  raycast_results_ = {};
  game_best_points_ = {};
  game_best_combo_ = {};
  elapsed_time_ = 0.0f;
  key_pressed_ = false;
  back_button_pressed_ = false;
  game_mode_ = GameMode::kNone;
  state_ = State::kInit;
  LogStateChange();
}

void GameManager::Update() {
  // The pause panel and exit dialog change the state between frames.
  LogStateChange();
  elapsed_time_ += engine().time().delta_time;
  // Input comes before the state step so that key_pressed_ and back_button_pressed_ describe this
  // frame when the state functions read them.
  CheckInput();
  switch (state_) {
    case State::kInit:
      FSM_Init();
      break;
    case State::kIntro:
      FSM_Intro();
      break;
    case State::kGame:
      FSM_Game();
      break;
    case State::kMenu:
      FSM_Menu();
      break;
    case State::kTutorial:
      FSM_Tutorial();
      break;
    case State::kQuittingGame:
      FSM_QuitGame();
      break;
    case State::kNone:
      break;
  }
  // Logs a change made by the step above in the same frame; the call at the top catches those made
  // from outside since the last frame.
  LogStateChange();
}

// --- Input -----------------------------------------------------------------

void GameManager::CheckInput() {
  const engine::Input& input = engine().input();
  // Both flags last a single frame. The back key raises both, a tap only key_pressed_, and that is
  // how the tutorial tells them apart.
  key_pressed_ = false;
  back_button_pressed_ = false;
  if (input.GetBackKeyDown()) {
    key_pressed_ = true;
    back_button_pressed_ = true;
  }
  switch (state_) {
    case State::kTutorial:
      if (input.GetPointerDown()) key_pressed_ = true;
      return;
    case State::kGame: {
      // The back key takes the whole frame: a tap arriving with it is not tested against the
      // balloons.
      if (back_button_pressed_) {
        if (Hud()) Hud()->OnBackButtonPressed();
        return;
      }
      if (!input.GetPointerDown()) return;
      // Set before the interface test, so a tap on a panel also counts as a key press, which the
      // results screen relies on for skipping its count-up.
      key_pressed_ = true;
      // Asked only on a tap: the test walks the whole interface.
      if (input.IsPointerOverUi()) return;
      TapHitTest();
      return;
    }
    case State::kMenu:
      if (back_button_pressed_ && Hud()) Hud()->OnBackButtonPressed();
      return;
    default:
      return;
  }
}

// Finds the balloon under the pointer and taps just that one, even where several overlap.
// raycast_results_ and tap_candidates_ are filled in parallel, so the index FrontMostCandidate
// returns is valid for both.
void GameManager::TapHitTest() {
  engine::Camera* camera = engine().main_camera();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine().input().PointerPosition());
  const int hits = scene().physics().Raycast(ray.origin.xy(), ray.direction.xy(), kTapRayDistance,
                                             raycast_results_, layer_balloon_);
  if (hits <= 0) return;
  // The balloon drawn in front wins: sorting orders only compare within one
  // depth tier, so the tier of each body's layer comes first.
  for (int i = 0; i < hits; ++i) {
    // A hit without a sprite renderer gets tier -1, outside the depth tiers 0 to 4.
    const auto* body = raycast_results_[i].object()->GetComponent<engine::SpriteRenderer>();
    tap_candidates_[i] = {body ? DepthTierOfSortingLayer(body->sorting_layer) : -1,
                          raycast_results_[i].sorting_order};
  }
  // Only the first hits entries belong to this tap. If the last tap hit three balloons and this
  // one hits one, entries 1 and 2 are left over and must stay out of the choice.
  const int chosen = FrontMostCandidate(std::span(tap_candidates_).first(hits));
  if (auto* balloon = raycast_results_[chosen].object()->GetComponent<BalloonScript>()) {
    balloon->OnBalloonTapped();
  }
}

// --- Start-up ----------------------------------------------------------------

void GameManager::FSM_Init() {
  // Retried every frame until both the pool and the HUD report that they are built, because the
  // rest of this step, including the loaded settings, needs them in place.
  const PoolManager* pool = services().pool();
  if (!pool || !pool->PoolCreated() || !Hud() || !Hud()->HudCreated()) return;
  Hud()->DisableAll();
  quor::VersionQUOR& version = PlayerPrefsManager::version();
  version.UpdateApp(kAppName, kAppCode, kAppMonth, kAppYearCreation);
  version.UpdateVersion(kVersionMajor, kVersionMinor, kVersionBuild, kVersionRevision,
                        kVersionYear);
  // The teaser branch skips the load, so it sets its own audio switches, and FSM_QuitGame has to
  // name the teaser separately when deciding whether to save.
  if (engine().is_web_build() && kWebTeaser) {
    // The teaser starts with sound and music on and no vibration.
    if (AudioManager* audio = services().audio()) {
      audio->SetSoundEnabled(true);
      audio->SetMusicEnabled(true);
      audio->SetMusicVolume();
      audio->SetVibrationEnabled(false);
    }
  } else {
    PlayerPrefsManager::LoadGameData(engine().device());
  }
  Hud()->SetupVersion(version.Version());
  Hud()->ShowIntro(true);
  back_button_pressed_ = false;
  state_ = State::kIntro;
}

void GameManager::FSM_Intro() {
  ThemeManager* themes = services().themes();
  // FSM_Init does not restart elapsed_time_, so the minimum intro time counts from Start and
  // includes the wait for the pool and the HUD.
  if (!themes || !themes->ThemesCreated() || elapsed_time_ <= kIntroMinSeconds) return;
  // A saved theme whose assets are still downloading keeps the loading screen.
  if (!ThemeManager::AssetsArrived(PlayerPrefsManager::CurrentThemeType())) {
    engine::Resources& resources = engine::Resources::Shared();
    if (!resources.LaterWanted()) resources.WantLater();  // asked once, not each frame
    return;
  }
  // The unlock check runs before the theme panel is built, so the panel is created after this
  // start's unlocks have been worked out.
  themes->CheckForUnlockingThemes();
  themes->EnableTheme(PlayerPrefsManager::CurrentThemeType());
  Hud()->CreateThemesInPanel();
  Hud()->SetTheme(PlayerPrefsManager::CurrentThemeType());
  Hud()->SetNewThemeAvailable(PlayerPrefsManager::NewThemeAvailable());
  Hud()->SetLanguage(PlayerPrefsManager::CurrentLanguage());
  Hud()->ShowIntro(false);
  elapsed_time_ = 0.0f;
  game_mode_ = GameMode::kNone;
  state_ = State::kMenu;
  state_menu_ = StateMenu::kInit;
}

// --- Main menu ---------------------------------------------------------------

void GameManager::FSM_Menu() {
  switch (state_menu_) {
    case StateMenu::kInit:
      FSM_Menu_Init();
      break;
    case StateMenu::kWaiting:
      FSM_Menu_Waiting();
      break;
    case StateMenu::kExiting:
      FSM_Menu_Exiting();
      break;
    case StateMenu::kNone:
      break;
  }
}

void GameManager::FSM_Menu_Init() {
  // Clearing the mode is what makes the waiting state wait: FSM_Menu_Waiting leaves as soon as the
  // mode is something other than kNone.
  game_mode_ = GameMode::kNone;
  if (Hud()) {
    Hud()->DisableAll();
    Hud()->ShowPanelBackground(true);
    Hud()->ShowMainMenu(true);
  }
  state_menu_ = StateMenu::kWaiting;
}

// The player's choice arrives only through game_mode_, which is set from outside this state
// machine.
void GameManager::FSM_Menu_Waiting() {
  if (game_mode_ != GameMode::kNone) state_menu_ = StateMenu::kExiting;
}

void GameManager::FSM_Menu_Exiting() {
  if (Hud()) {
    Hud()->ShowMainMenu(false);
    Hud()->ShowPanelBackground(false);
  }
  state_menu_ = StateMenu::kNone;
  // The match starts directly only if the switch is off and the mode has a record. With the switch
  // off, a best of 120 goes straight to the match, while a best of 0 goes to the tutorial.
  const bool tutorial_on = Hud() && Hud()->TutorialEnabled();
  if (!tutorial_on && Best(game_mode_) != 0) {
    state_ = State::kGame;
    state_game_ = StateGame::kInit;
    return;
  }
  // A mode without a record always opens with the tutorial.
  if (Tutorial* tutorial = services().tutorial()) tutorial->StartTutorial(game_mode_);
  // Entered even if there is no Tutorial object; FSM_Tutorial then sends the flow on to the match.
  state_ = State::kTutorial;
}

// --- Tutorial ----------------------------------------------------------------

void GameManager::FSM_Tutorial() {
  Tutorial* tutorial = services().tutorial();
  if (!tutorial) {
    engine::Log("WARNING: no Tutorial in the scene; starting the match");
    state_ = State::kGame;
    state_game_ = StateGame::kInit;
    return;
  }
  // The press is passed on before the finished test, so one that ends the tutorial moves the flow
  // on in the same frame.
  if (key_pressed_) tutorial->OnKeyPressed(back_button_pressed_);
  if (!tutorial->TutorialFinished()) return;
  tutorial->EndTutorial();
  // True only until the first tutorial is completed. From then on the player may use the switch,
  // which starts in the off position; later tutorials leave it as the player set it.
  if (Hud() && !Hud()->TutorialInteractable()) {
    Hud()->AllowDeactivateTutorial();
    Hud()->SetTutorialEnabled(false);
  }
  state_ = State::kGame;
  state_game_ = StateGame::kInit;
}

// --- Match -------------------------------------------------------------------

void GameManager::FSM_Game() {
  switch (state_game_) {
    case StateGame::kInit:
      FSM_Game_Init();
      break;
    case StateGame::kStarting:
      FSM_Game_Starting();
      break;
    case StateGame::kPlaying:
      FSM_Game_Playing();
      break;
    case StateGame::kPausing:
      FSM_Game_Pausing();
      break;
    case StateGame::kInGameOver:
      FSM_Game_InGameOver();
      break;
    case StateGame::kInResumeScore:
      FSM_Game_InResumeScore();
      break;
    case StateGame::kExiting:
      FSM_Game_Exiting();
      break;
    case StateGame::kNone:
      break;
  }
}

void GameManager::FSM_Game_Init() {
  bool prepared = true;
  switch (game_mode_) {
    case GameMode::kClassic:
      PrepareModeClassic();
      break;
    case GameMode::kArcade:
      PrepareModeArcade();
      break;
    case GameMode::kChallenge:
      PrepareModeChallenge();
      break;
    default:
      prepared = false;
      break;
  }
  if (prepared && Level()) Level()->PrepareLevel(game_mode_);
  // The match does not begin here. The in-game texts are shown below, and FSM_Game_Starting waits
  // for the HUD to say that the start sequence is over.
  state_game_ = StateGame::kStarting;
  if (Hud()) {
    Hud()->ShowScorePauseButton(false);
    Hud()->ShowPanelInGameTexts(true);
  }
  elapsed_time_ = 0.0f;
}

void GameManager::FSM_Game_Starting() {
  if (!Hud() || !Hud()->IsStartOff()) return;
  // The level is started before its elements are released from pause, and only then does the state
  // become kPlaying.
  if (Level()) Level()->StartLevel();
  PauseElementsInGame(false);
  state_game_ = StateGame::kPlaying;
  elapsed_time_ = 0.0f;
}

// Only watches for a pause. The end of a match comes from OnUpdateMatchTime or OnLifeLost, which
// change the state directly.
void GameManager::FSM_Game_Playing() {
  if (!Hud() || !Hud()->IsPaused()) return;
  PauseElementsInGame(true);
  state_game_ = StateGame::kPausing;
}

// The mirror of FSM_Game_Playing: the HUD's pause flag is the source of truth, and the level's
// elements follow it in both directions.
void GameManager::FSM_Game_Pausing() {
  if (!Hud() || Hud()->IsPaused()) return;
  PauseElementsInGame(false);
  state_game_ = StateGame::kPlaying;
  elapsed_time_ = 0.0f;
}

void GameManager::FSM_Game_InGameOver() {
  if (Hud() && Hud()->IsGameOverOff()) ChangeToGameInResume();
}

void GameManager::FSM_Game_InResumeScore() {
  // Any tap or the back key skips the results count-up.
  if (key_pressed_ && Hud()) Hud()->StopInScoreAnimation();
  // Skipping the count-up does not leave the screen; the state holds until the HUD reports the
  // results panel closed.
  if (!Hud() || !Hud()->IsPanelResumeClosed()) return;
  state_game_ = StateGame::kExiting;
  elapsed_time_ = 0.0f;
}

void GameManager::FSM_Game_Exiting() {
  // The level is ended before the next state is chosen, so a replay prepares it again from the
  // start. game_mode_ is kept, and the replay uses the same mode.
  ForceToGameExiting();
  if (play_again_) {
    state_ = State::kGame;
    state_game_ = StateGame::kInit;
  } else {
    state_ = State::kMenu;
    state_menu_ = StateMenu::kInit;
  }
}

void GameManager::ChangeToGameInGameOver() {
  // Freezes the balloons while the game-over text shows; FSM_Game_InGameOver waits for that text
  // to finish.
  PauseElementsInGame(true);
  state_game_ = StateGame::kInGameOver;
  if (Hud()) Hud()->ShowPanelInGameTexts(false);
  elapsed_time_ = 0.0f;
}

void GameManager::ChangeToGameInResume() {
  state_game_ = StateGame::kInResumeScore;
  if (AudioManager* audio = services().audio()) audio->StopMusic();
  if (Hud()) {
    Hud()->ShowPanelScore(false);
    Hud()->ShowPanelResume(true);
  }
  // Cleared on entry so that a replay chosen after an earlier match does not carry over; it has to
  // be set again while the results are open.
  play_again_ = false;
  elapsed_time_ = 0.0f;
}

void GameManager::FSM_QuitGame() {
  // Quitting saves in every build, the browser's included; a quit asked
  // before the save was loaded (the window closed during start-up) must not
  // write the blank record over the player's.
  if (SaveLoaded() || (engine().is_web_build() && kWebTeaser)) {
    PlayerPrefsManager::SaveGameData(engine().device());
  }
  engine().Quit();
}

void GameManager::SaveOnLeaving() {
  // The teaser saves only on quitting; before the load there is nothing of
  // this run to keep.
  if ((engine().is_web_build() && kWebTeaser) || !SaveLoaded()) return;
  PlayerPrefsManager::SaveGameData(engine().device());
}

bool GameManager::SaveLoaded() const {
  // Both tests are needed. When FSM_QuitGame asks, state_ is already kQuittingGame, so the state
  // test passes even for a quit during start-up, and the load count is what holds the save back.
  return state_ != State::kNone && state_ != State::kInit && PlayerPrefsManager::load_count() > 0;
}

// --- Operations ----------------------------------------------------------------

void GameManager::OnPanelPauseQuit() {
  // Goes straight to the menu without passing through the results states; the menu itself is set
  // up by the next Update.
  state_ = State::kMenu;
  state_menu_ = StateMenu::kInit;
  ForceToGameExiting();
}

// Restarts the current mode: game_mode_ is untouched, so FSM_Game_Init prepares the same kind of
// match on the next Update.
void GameManager::OnPanelPauseResetLevel() {
  state_ = State::kGame;
  state_game_ = StateGame::kInit;
  ForceToGameExiting();
}

void GameManager::OnUpdateMatchTime(int seconds, int bonus) {
  // A lesson's balloon that gets away costs nothing: no match has begun.
  if (state_ == State::kTutorial) return;
  if (Hud()) Hud()->OnUpdateMatchTime(seconds, bonus);
  // The HUD is updated first, so at 0 seconds it receives the final value before the match is
  // stopped.
  if (seconds <= 0) ChangeToGameInGameOver();
}

void GameManager::OnLifeLost(int life) {
  if (state_ == State::kTutorial) return;
  // The HUD is not sent a negative count, yet the match still ends on one: 2 only updates the HUD,
  // 0 updates it and ends the match, -1 just ends it.
  if (life >= 0 && Hud()) Hud()->OnLifeLost(life);
  if (life <= 0) ChangeToGameInGameOver();
}

void GameManager::OnLifeWon(int life) {
  if (Hud()) Hud()->OnLifeWon(life);
}

void GameManager::OnPointsTaken(int value) {
  if (Hud()) Hud()->OnPointsTaken(value);
}

void GameManager::OnCombo(int order, int color_index) {
  if (Hud()) Hud()->OnCombo(order, color_index);
}

// Compares the result with the record as last saved, not with the best held in memory. Points and
// combo are replaced together on the one decision, so a higher combo in a match that sets no
// record is not stored here. The save at the end runs either way.
void GameManager::SaveMatchResult(int level_best_points, int level_best_combo) {
  const SavedGameData& saved = PlayerPrefsManager::saved_record();
  int stored = 0;
  switch (game_mode_) {
    case GameMode::kClassic:
      stored = saved.best_score_classic;
      break;
    case GameMode::kArcade:
      stored = saved.best_score_arcade;
      break;
    case GameMode::kChallenge:
      stored = saved.best_score_challenge;
      break;
    default:
      break;
  }
  if (match_rules::KeepsNewRecord(game_mode_, stored, level_best_points)) {
    SetBest(game_mode_, level_best_points);
    SetCombo(game_mode_, level_best_combo);
  }
  SaveGameData();
}

void GameManager::SaveGameData() {
  // Skipped only when both hold, a web build and the teaser setting; a normal web build saves like
  // the others.
  if (!engine().is_web_build() || !kWebTeaser) PlayerPrefsManager::SaveGameData(engine().device());
}

// Shared by the normal exit and by both pause-panel exits, so the level is ended the same way on
// each path.
void GameManager::ForceToGameExiting() {
  if (Level()) Level()->EndLevel();
  elapsed_time_ = 0.0f;
}

void GameManager::PauseElementsInGame(bool pause) {
  if (Level()) Level()->PauseElementsInGame(pause);
}

void GameManager::PrepareModeClassic() {
  if (Hud()) Hud()->PrepareModeClassic(LevelBestPoints_Classic(), LevelBestCombo_Classic());
}
void GameManager::PrepareModeArcade() {
  if (Hud()) Hud()->PrepareModeArcade(LevelBestPoints_Arcade(), LevelBestCombo_Arcade());
}
void GameManager::PrepareModeChallenge() {
  if (Hud()) Hud()->PrepareModeChallenge(LevelBestPoints_Challenge(), LevelBestCombo_Challenge());
}
void GameManager::PrepareModeRelax() {
  if (Hud()) Hud()->PrepareModeRelax(LevelBestPoints_Relax(), LevelBestCombo_Relax());
}

// --- Log -----------------------------------------------------------------------

void GameManager::LogStateChange() {
  // A sub-state counts only while its main state is active, since state_menu_ and state_game_ keep
  // old values otherwise. A leftover state_menu_ during a match therefore adds no log line.
  const StateMenu menu = state_ == State::kMenu ? state_menu_ : StateMenu::kNone;
  const StateGame game = state_ == State::kGame ? state_game_ : StateGame::kNone;
  // Called twice per frame, so it returns unless something differs from the last line written.
  if (state_ == logged_state_ && menu == logged_menu_ && game == logged_game_) return;
  logged_state_ = state_;
  logged_menu_ = menu;
  logged_game_ = game;
  if (state_ == State::kMenu) {
    engine::LogParts("Game flow: ", StateName(state_), " / ", StateName(menu));
  } else if (state_ == State::kGame) {
    engine::LogParts("Game flow: ", StateName(state_), " / ", StateName(game));
  } else {
    engine::LogParts("Game flow: ", StateName(state_));
  }
}

// The switch has no default, which lets a compiler warn when a new state lacks a name; the final
// return covers a value outside the enumeration.
const char* StateName(GameManager::State state) {
  using S = GameManager::State;
  switch (state) {
    case S::kNone:
      return "kNone";
    case S::kInit:
      return "kInit";
    case S::kIntro:
      return "kIntro";
    case S::kGame:
      return "kGame";
    case S::kMenu:
      return "kMenu";
    case S::kTutorial:
      return "kTutorial";
    case S::kQuittingGame:
      return "kQuittingGame";
  }
  return "?";
}

// The overloads are chosen by enumeration type, so kInit here and kInit in the main state share a
// name; the log tells them apart by position.
const char* StateName(GameManager::StateMenu state) {
  using S = GameManager::StateMenu;
  switch (state) {
    case S::kNone:
      return "kNone";
    case S::kInit:
      return "kInit";
    case S::kWaiting:
      return "kWaiting";
    case S::kExiting:
      return "kExiting";
  }
  return "?";
}

// A new match state needs its case here, or the log shows a question mark for it.
const char* StateName(GameManager::StateGame state) {
  using S = GameManager::StateGame;
  switch (state) {
    case S::kNone:
      return "kNone";
    case S::kInit:
      return "kInit";
    case S::kStarting:
      return "kStarting";
    case S::kPlaying:
      return "kPlaying";
    case S::kPausing:
      return "kPausing";
    case S::kInGameOver:
      return "kInGameOver";
    case S::kInResumeScore:
      return "kInResumeScore";
    case S::kExiting:
      return "kExiting";
  }
  return "?";
}

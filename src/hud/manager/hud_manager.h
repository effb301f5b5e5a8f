// The owner of everything on the interface layer: the loading screen, the
// main menu and its panels, the in-match score bar and centre texts, the
// pause and results panels, the exit dialog and the debug console.
//
// The HUD builds nothing. It finds its elements by name in the layout
// (hud_registry.h) and from then on switches them on and off, moves, colours,
// scales and writes them. The game flow drives it by direct calls and polls
// its flags through IsStartOff(), IsPaused(), IsGameOverOff() and
// IsPanelResumeClosed(); the layout's buttons reach its handlers by name
// through the interface's handler table, which the HUD fills when it wakes.
//
// Sliding panels never move by themselves: every show or hide stores one
// slide in a fixed queue of 20, and the per-frame step starts the next one
// when the last has landed, so slides run strictly one after another.
//
// The HUD is the outward face of parts that each keep their own state:
//   hud_elements.h      the layout's elements and the writes through them
//   slide_queue.h       the queue of panel slides
//   score_bar.h         the score bar and the match's tally
//   results_count.h     the results panel's count-up and its flags
//   debug_console.h     the console's store of lines
//   theme_painter.h     the theme's look on every element, fonts by role
//   hud_cues.h          the sounds, effects and theme the parts reach
// Its own sources, by concern:
//   hud_startup.cpp     start-up, handler table, texts
//   hud_navigation.cpp  slides, panels, back key, menu handlers
//   hud_in_match.cpp    the match's preparations, centre texts, pause button
//   hud_sequences.cpp   start, game-over, results and new-theme sequences
//   hud_panels.cpp      settings, language, pause, exit and share choices
//   hud_theme.cpp       the theme property and the theme look's operations
//   hud_theme_panel.cpp the themes panel's buttons
//   hud_console.cpp     the debug console's operations
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/game_types.h"
#include "hud/manager/debug_console.h"
#include "hud/manager/hud_choices.h"
#include "hud/manager/hud_elements.h"
#include "hud/manager/hud_registry.h"
#include "hud/manager/panel_navigation.h"
#include "hud/manager/results_count.h"
#include "hud/manager/score_bar.h"
#include "hud/manager/slide_queue.h"
#include "hud/manager/theme_painter.h"
#include "platform/core/math.h"
#include "platform/motion/sequence.h"
#include "platform/scene/single_instance.h"
#include "themes/record/theme_types.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

class Button_ScrollView;

class HudManager : public engine::SingleInstance<HudManager> {
 public:
  // Who answers the buttons' choices (the game flow; unbound or empty, the
  // choices go unanswered). Filled once by the binding.
  struct Links {
    std::function<HudChoices*()> choices;
  };
  static Links& links();

  // The menu panels (panel_navigation.h).
  using MenuPanel = ::MenuPanel;

  // One queued panel slide (slide_queue.h).
  using HudAnimation = ::HudAnimation;

  static constexpr int kMaxAnimationsInQueue = SlideQueue::kSlots;
  static constexpr int kComboValue = ScoreBar::kComboValue;
  static constexpr float kMinSecondsUntilPauseIsOff = PanelNavigation::kMinSecondsUntilPauseIsOff;
  static constexpr int kMaxLinesInConsole = DebugConsole::kMaxLinesInConsole;
  static constexpr int kMaxLines = DebugConsole::kMaxLines;
  static constexpr float kSlideSeconds = 0.5f;

  // The names of every public handler the layout may bind a button or toggle to.
  static const std::array<std::string_view, 33>& HandlerNames();

  void Start() override;
  void Update() override;

  // --- Properties the other managers read and write
  bool HudCreated() const { return hud_created_; }
  void SetHudCreated(bool created) { hud_created_ = created; }
  bool NewThemeAvailable() const { return new_theme_available_; }
  void SetNewThemeAvailable(bool available) { new_theme_available_ = available; }
  float TopBarWorldHeight() const { return top_bar_world_height_; }
  bool IsStartOff() const { return start_is_off_; }
  bool IsGameOverOff() const { return game_over_is_off_; }
  bool IsPaused() const { return game_is_paused_; }
  // The match's start texts are over and the pause button works.
  bool CanPauseGame() const { return can_pause_game_; }
  bool IsPanelResumeClosed() const { return results_.Closed(); }
  // The results' count is over and the panel may be left (Back, back key).
  bool CanExitResume() const { return results_.CanExit(); }
  // A tap or key skipped the rest of the results' count.
  bool IsResumeCountSkipped() const { return results_.Skipped(); }
  int32_t LevelBestPoints() const { return score_.BestPoints(); }
  int32_t LevelBestCombo() const { return score_.BestCombo(); }
  // The match's points and best streak so far (the points take the streak
  // bonus once the results have counted it).
  int32_t LevelPoints() const { return score_.Points(); }
  int32_t LevelCombosMax() const { return score_.CombosMax(); }
  // The text key of the mode being played ("classic", "arcade", "challenge").
  std::string_view ModeTextKey() const { return score_.Mode(); }
  bool TutorialEnabled() const { return tutorial_enabled_; }
  void SetTutorialEnabled(bool enabled);
  bool TutorialInteractable() const { return tutorial_interactable_; }
  void SetTutorialInteractable(bool interactable);
  // Colour marks on the balloons and beside the streak counter (off by
  // default, saved); writing it puts the settings' toggle to match.
  bool ColorMarksEnabled() const { return color_marks_enabled_; }
  void SetColorMarksEnabled(bool enabled);
  // The language the player chose. Writing it switches the text table and
  // rewrites every fixed label; fonts follow the theme, not the language.
  const std::string& Language() const { return language_; }
  void SetLanguage(const std::string& language);
  // The theme last asked for. Writing it puts the theme in force (a locked
  // one leaves the current theme in force), switches the font configuration
  // to the theme's and repaints the whole interface with the theme in force.
  quor::ThemeType Theme() const { return theme_; }
  void SetTheme(quor::ThemeType theme);
  bool ConsoleEnabled() const { return console_.Enabled(); }
  // Writing it also switches the console panel on or off.
  void SetConsoleEnabled(bool enabled);
  MenuPanel CurrentMenuPanel() const { return nav_.Current(); }

  // --- Loading screen, version, top-level switches
  void ShowIntro(bool enabled);
  void ShowLoadingLogoZIVL(engine::Color color);
  void SetupVersion(const std::string& version);
  void ShowPanelBackground(bool enabled);
  void ShowMainMenu(bool enabled);
  void DisableAll();

  // --- Menu panels
  void ShowPanelSettings(bool enabled);
  void ShowPanelLanguage(bool enabled);
  void ShowPanelThemes(bool enabled);
  void ShowPanelCredits(bool enabled);
  void ShowPanelPause(bool enabled);
  void ShowExitGame(bool enabled);
  void ShowPanelAudio(bool enabled);
  void ShowPanelDebugConsole(bool enabled);

  // --- Debug console: up to kMaxLines lines are kept for the whole run (never
  // cleared); the panel shows the last kMaxLinesInConsole, newest at the
  // bottom. Once the store is full further prints are ignored.
  using ConsoleTextLine = ::ConsoleTextLine;
  static constexpr engine::Color kConsoleWhite{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kConsoleGreen{0.0f, 1.0f, 0.0f, 1.0f};
  static constexpr engine::Color kConsoleYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  static constexpr engine::Color kConsoleRed{1.0f, 0.0f, 0.0f, 1.0f};
  void ConsolePrint(std::string_view msg);
  void ConsolePrintSuccess(std::string_view msg);
  void ConsolePrintWarning(std::string_view msg);
  void ConsolePrintError(std::string_view msg);
  // Redraws the panel from the stored lines (the message itself is not used).
  void ConsolePrintMessage(std::string_view msg);
  // The stored lines, for reading.
  const DebugConsole& Console() const { return console_; }

  // --- Slide queue
  void StoreHudAnimation(engine::SceneObject* go, engine::RectTransform* rt, engine::Vec2 from,
                         engine::Vec2 to, float time, quor::SoundEffect sound);
  void LaunchMoveAnimation();
  void MoveHudAnimation(engine::Vec2 position);
  void EndHudAnimation();
  // No panel is sliding and none waits to.
  bool SlidesIdle() const { return slides_.Idle(); }
  // A slide is moving a panel now (one may still wait after it).
  bool SlideRunning() const { return slides_.Running(); }

  // --- The device back key on the visible panel
  void OnBackButtonPressed();

  // --- Main menu and navigation handlers
  void OnMainMenu_ButtonClassic();
  void OnMainMenu_ButtonArcade();
  void OnMainMenu_ButtonChallenge();
  void OnMainMenuRelax();
  void OnMainMenu_ButtonSettings();
  void OnMainMenu_ButtonThemes();
  void OnMainMenuShareSocial();
  void OnMainMenu_ButtonBack();
  void OnPanelSettings_ButtonBack();
  void OnPanelSettings_ButtonLanguage();
  void OnPanelSettings_ButtonCredits();
  void OnPanelLanguage_ButtonBack();
  void OnPanelCredits_ButtonBack();
  void OnPanelThemes_ButtonBack();
  void OnPanelInGame_ButtonBack();
  void OnPanelPause_ButtonBack();
  // A press effect icon buttons may call with their own element.
  void OnIconButtonPressed(engine::SceneObject* element);

  // --- Settings, language, pause and exit choices
  void OnPanelSettings_ButtonPrivacy();
  void OnToggleTutorialChanged(bool new_value);
  void OnToggleColorMarksChanged(bool new_value);
  void AllowDeactivateTutorial();
  void OnButtonAudioSound();
  void OnButtonAudioMusic();
  void OnButtonAudioVibration();
  // The audio buttons' colours follow their switches.
  void setAudioSoundButtonColor() const;
  void setAudioMusicButtonColor() const;
  void setAudioVibrationButtonColor() const;
  void OnPanelLanguage_ButtonEnglish();
  void OnPanelLanguage_ButtonSpanish();
  void OnPanelLanguage_ButtonFrench();
  void OnPanelLanguage_ButtonJapanese();
  void OnPanelPause_ButtonContinue();
  void OnPanelPause_ButtonResetLevel();
  void OnPanelPause_ButtonQuit();
  void OnPanelExitGame_ButtonKeepPlaying();
  void OnPanelExitGame_ButtonExit();
  // --- Theme look
  // Repaints every themed element from the theme in force: tiled images,
  // button tints, text colours and outlines, the theme buttons, the particle
  // materials, then the fonts.
  void ChangeThemeAppearance();
  // Gives every text the font and font material of its role.
  void ChangeFontToTextsAndNumbers();

  // --- Themes panel: one button per theme in "SV_ThemesContent", in slot order.
  // Pressing an unlocked one puts its theme in force at once.
  // Puts the theme in force, or, while its assets are still downloading,
  // marks its button as waiting and puts it in force when they arrive.
  void OnPanelThemes_ButtonClick(quor::ThemeType theme_type);
  // Builds the buttons once; a template that cannot be instantiated leaves
  // its slot empty (nullptr), and the passes below skip empty slots.
  void CreateThemesInPanel();
  void ChangeAppearenceInPanelThemes();
  void ChangeFontToTextsAndNumbersInPanelThemes();
  // Turns the buttons of newly earned themes to their unlocked look.
  void ChangeToUnlocked();
  void TranslateThemeButtons();
  const std::vector<Button_ScrollView*>& ThemeButtons() const { return sv_button_list_; }
  // Rewrites every fixed label from the text table.
  void TranslateAllTexts();

  // --- In-match HUD
  void PrepareModeClassic(int best_points, int best_combo);
  void PrepareModeArcade(int best_points, int best_combo);
  void PrepareModeChallenge(int best_points, int best_combo);
  void PrepareModeRelax(int best_points, int best_combo);
  void ResetForNewMatch(int best_points, int best_combo);
  void OnUpdateMatchTime(int seconds, int bonus);
  void FadeToTransparentCountDown(engine::Color color);
  void OnPointsTaken(int value);
  void FadeToTransparentNewRecord(engine::Color color);
  void OnCombo(int order, int color_index);
  void OnLifeLost(int life);
  void OnLifeWon(int life);
  void ShowPanelScore(bool enabled);
  void ShowPanelInGameScore(bool enabled);
  void ShowScorePoints(bool enabled);
  void ShowScoreCombo(bool enabled);
  void ShowScoreTime(bool enabled);
  void ShowScoreLife(bool enabled);
  void ShowScorePauseButton(bool enabled);
  void ShowPanelInGameTexts(bool enabled);
  void DeactivatePanelInGame();
  void OnButtonPauseInGame();

  // --- Results panel
  void ShowPanelResume(bool enabled);
  void UpdateResumeScorePoints(int new_score);
  void UpdateResumeFinalPoints(int new_score);
  void UpdateResumeComboPoints(int new_score);
  void StopInScoreAnimation() { results_.Skip(); }
  void OnPanelResume_ButtonRetry();
  void OnPanelResume_ButtonBack();
  void OnPanelResume_ButtonShareSocial();

  // The view's height and half width in world units, taken at start-up.
  float CameraSizeHeight() const { return camera_size_height_; }
  float CameraSizeHalfWidth() const { return camera_size_half_width_; }

 private:
  // The game flow that answers the buttons, when one is bound.
  static HudChoices* Choices();

  // The theme chosen while downloading, once its assets are there.
  void ApplyWaitingTheme();
  void ShowThemeWaiting(quor::ThemeType theme, bool waiting);

  void OnAwake() override;
  void OnRelease() override;
  void RegisterHandlers();
  void ApplyWebBuildSwitches();

  void SetAudioButtonColor(HudId button, bool on) const;
  // The tutorial switch's look for its state (the painter's).
  void PaintTutorialToggle() const;
  void ClearFrozenBalloons() const;
  // A sliding panel in from its rest position, or out to it.
  void Slide(HudId panel, bool enabled);
  void AudioJoins(HudId host);
  void AudioLeaves();
  void StartSequence(std::string_view name, engine::Sequence sequence);
  void StopSequence(std::string_view name);
  int32_t PlaySound(quor::SoundEffect sound, bool loop = false) const;
  void PlayClick() const { PlaySound(quor::SoundEffect::kButton); }
  void ConsoleAppend(std::string_view msg, engine::Color color);

  // In-match helpers.
  void SetRecordTexts(bool shown) const;
  void TakeScreenshot() const;
  static void AppendDownloadLine(std::string& text);

  engine::Sequence ManageStartMatch();
  engine::Sequence ManageGameOver();
  engine::Sequence ManageResume();
  engine::Sequence ManageNewThemeOnMainMenu();

  // Flags the game flow polls; the HUD's sequences raise them.
  bool start_is_off_ = false;
  bool game_is_paused_ = false;
  bool can_pause_game_ = false;
  bool game_over_is_off_ = false;
  // The settings' switches.
  bool tutorial_enabled_ = true;
  bool tutorial_interactable_ = false;
  bool color_marks_enabled_ = false;

  // Camera metrics, world units.
  float camera_aspect_ = 0.0f;
  float camera_size_height_ = 0.0f;
  float camera_size_width_ = 0.0f;
  float camera_size_half_height_ = 0.0f;
  float camera_size_half_width_ = 0.0f;
  float top_bar_world_height_ = 0.0f;

  // The parts, each with its own state.
  HudElements ui_;
  ScoreBar score_{ui_};
  ResultsCount results_{ui_};
  SlideQueue slides_;
  PanelNavigation nav_;
  ThemePainter painter_{ui_};
  DebugConsole console_;

  bool hud_created_ = false;
  bool new_theme_available_ = false;
  std::string language_ = "EN";
  quor::ThemeType theme_ = quor::ThemeType::kDay;
  std::vector<Button_ScrollView*> sv_button_list_;
  // A theme chosen while its assets were still downloading: put in force
  // when they arrive (its button shows that it waits).
  std::optional<quor::ThemeType> theme_waiting_;
};

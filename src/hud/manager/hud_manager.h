// The owner of everything on the interface layer: the loading screen, the
// main menu and its panels, the in-match score bar and centre texts, the
// pause and results panels, the exit dialog and the debug console.
//
// The HUD builds nothing. It finds its elements by name in the layout
// (hud_registry.h) and from then on switches them on and off, moves, colours,
// scales and writes them. The game flow drives it by direct calls and polls
// its flags (start_is_off_, game_is_paused_, game_over_is_off_,
// panel_resume_is_closed_); the layout's buttons reach its handlers by name
// through the interface's handler table, which the HUD fills when it wakes.
//
// Sliding panels never move by themselves: every show or hide stores one
// slide in a fixed queue of 20, and the per-frame step starts the next one
// when the last has landed, so slides run strictly one after another.
//
// Sources, by concern:
//   hud_startup.cpp     registry lookup, start-up, handler table, texts
//   hud_navigation.cpp  slide queue, panels, back key, menu handlers
//   hud_in_match.cpp    score bar, centre texts, pause button
//   hud_sequences.cpp   start, game-over, results and new-theme sequences
//   hud_panels.cpp      settings, language, pause, exit and share choices
//   hud_theme.cpp       the theme's look on every element, fonts by role
//   hud_theme_panel.cpp the themes panel's buttons
//   hud_console.cpp     the debug console
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/game_types.h"
#include "hud/localization/translated_labels.h"
#include "hud/manager/hud_registry.h"
#include "platform/core/math.h"
#include "platform/motion/sequence.h"
#include "platform/scene/single_instance.h"
#include "themes/record/theme_types.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class SpriteRenderer;
struct Sprite;
class TextLabel;
class Toggle;
}  // namespace engine

class Button_ScrollView;

class HudManager : public engine::SingleInstance<HudManager> {
 public:
  enum class MenuPanel {
    kNone = 0,
    kMain = 1,
    kInGame = 2,
    kSettings = 3,
    kCredits = 4,
    kLanguage = 5,
    kResume = 6,
    kThemes = 7,
    kInPause = 8
  };

  // One queued panel slide.
  struct HudAnimation {
    engine::SceneObject* go = nullptr;    // whose tweens start and stop
    engine::RectTransform* rt = nullptr;  // whose anchored position moves
    engine::Vec2 from;
    engine::Vec2 to;
    float time = 0.0f;
    quor::SoundEffect sound = quor::SoundEffect::kMenuIn;
    bool in_use = false;
  };

  static constexpr int kMaxAnimationsInQueue = 20;
  static constexpr int kComboValue = 10;
  static constexpr float kMinSecondsUntilPauseIsOff = 1.0f;
  static constexpr int kMaxLinesInConsole = 30;
  static constexpr int kMaxLines = 1000;
  static constexpr float kSlideSeconds = 0.5f;

  // Rest (off-screen) anchored positions of the sliding panels.
  static constexpr engine::Vec2 kRestMainMenu{0.0f, -1500.0f};
  static constexpr engine::Vec2 kRestSettings{0.0f, 1500.0f};
  static constexpr engine::Vec2 kRestLanguage{1000.0f, 0.0f};
  static constexpr engine::Vec2 kRestThemes{0.0f, -1500.0f};
  static constexpr engine::Vec2 kRestCredits{-1000.0f, 0.0f};
  static constexpr engine::Vec2 kRestPause{1000.0f, 0.0f};
  static constexpr engine::Vec2 kRestResume{-1000.0f, 0.0f};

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
  bool IsPanelResumeClosed() const { return panel_resume_is_closed_; }
  int32_t LevelBestPoints() const { return level_best_points_; }
  int32_t LevelBestCombo() const { return level_best_combo_; }
  bool TutorialEnabled() const { return tutorial_enabled_; }
  void SetTutorialEnabled(bool enabled);
  bool TutorialInteractable() const { return tutorial_interactable_; }
  void SetTutorialInteractable(bool interactable);
  // The language the player chose. Writing it switches the text table and
  // rewrites every fixed label; fonts follow the theme, not the language.
  const std::string& Language() const { return language_; }
  void SetLanguage(const std::string& language);
  // The theme last asked for. Writing it puts the theme in force (a locked
  // one leaves the current theme in force), switches the font configuration
  // to the theme's and repaints the whole interface with the theme in force.
  quor::ThemeType Theme() const { return theme_; }
  void SetTheme(quor::ThemeType theme);
  bool ConsoleEnabled() const { return console_enabled_; }
  // Writing it also switches the console panel on or off.
  void SetConsoleEnabled(bool enabled);
  MenuPanel CurrentMenuPanel() const { return current_menu_panel_; }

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
  struct ConsoleTextLine {
    std::string text_line_;
    engine::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  };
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

  // --- Slide queue
  void StoreHudAnimation(engine::SceneObject* go, engine::RectTransform* rt, engine::Vec2 from,
                         engine::Vec2 to, float time, quor::SoundEffect sound);
  void LaunchMoveAnimation();
  void MoveHudAnimation(engine::Vec2 position);
  void EndHudAnimation();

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
  void StopInScoreAnimation() { abort_resume_animation_ = true; }
  void OnPanelResume_ButtonRetry();
  void OnPanelResume_ButtonBack();
  void OnPanelResume_ButtonShareSocial();

  // --- Layout elements
  engine::SceneObject* Element(HudId id) const { return refs_[ToIndex(id)].go; }
  engine::TextLabel* Text(HudId id) const { return refs_[ToIndex(id)].text; }
  engine::Image* Img(HudId id) const { return refs_[ToIndex(id)].image; }
  engine::RectTransform* Rt(HudId id) const { return refs_[ToIndex(id)].rt; }
  engine::Button* ButtonOf(HudId id) const { return refs_[ToIndex(id)].button; }
  // The time text: whole minutes, " :", two-digit seconds ("1 :30", "0 :09").
  // Writes into `out` and returns the used part.
  static std::string_view FormatMatchTime(int seconds, std::array<char, 24>& out);

  // Flags the game flow polls; the HUD's sequences raise them.
  bool start_is_off_ = false;
  bool game_is_paused_ = false;
  bool can_pause_game_ = false;
  bool game_over_is_off_ = false;
  bool panel_resume_is_closed_ = false;
  bool can_exit_resume_ = false;
  bool abort_resume_animation_ = false;
  bool tutorial_enabled_ = true;
  bool tutorial_interactable_ = false;

  MenuPanel current_menu_panel_ = MenuPanel::kNone;

  // Match values (read by the results sequence after the match).
  int32_t level_points_ = 0;
  int32_t level_best_points_ = 0;
  int32_t level_starting_best_points_ = 0;
  int32_t level_combos_max_ = 0;
  int32_t level_combos_current_ = 0;
  int32_t level_combos_color_ = -1;
  int32_t level_best_combo_ = 0;
  bool new_record_reached_ = false;
  std::string_view game_mode_;  // text key of the mode: "classic", "arcade", "challenge"
  float elapsed_time_in_pause_ = 0.0f;

  // Camera metrics, world units.
  float camera_aspect_ = 0.0f;
  float camera_size_height_ = 0.0f;
  float camera_size_width_ = 0.0f;
  float camera_size_half_height_ = 0.0f;
  float camera_size_half_width_ = 0.0f;
  float top_bar_world_height_ = 0.0f;

  // Slide queue.
  std::array<HudAnimation, kMaxAnimationsInQueue> hud_animation_queue_{};
  int anim_queue_index_ = 0;
  engine::RectTransform* current_alive_rt_ = nullptr;
  bool current_alive_finished_ = true;

  // Rest positions of the seven sliding panels, as read back at start-up.
  engine::Vec2 position_panel_main_;
  engine::Vec2 position_panel_pause_;
  engine::Vec2 position_panel_settings_;
  engine::Vec2 position_panel_resume_;
  engine::Vec2 position_panel_language_;
  engine::Vec2 position_panel_themes_;
  engine::Vec2 position_panel_credits_;

  // Rest scales of the texts and hearts that pop.
  engine::Vec2 rt_score_points_scale_{1.0f, 1.0f};
  engine::Vec2 rt_score_combos_scale_{1.0f, 1.0f};
  engine::Vec2 rt_score_time_scale_{1.0f, 1.0f};
  engine::Vec2 rt_score_heart_scale_{1.0f, 1.0f};

  // Results sequence state between its steps.
  int32_t id_sound_ = -1;
  int32_t combo_record_ = 0;
  int32_t max_fw_ = 0;
  engine::Vec2 record_pos_;
  int32_t fw_ = 0;
  // New-theme label blink.
  bool to_zero_ = true;
  engine::Color new_theme_color_{1.0f, 0.0f, 0.0f, 1.0f};

  // Debug console lines, oldest first.
  std::array<ConsoleTextLine, kMaxLines> console_text_{};
  int32_t first_line_ = 0;
  int32_t current_lines_ = 0;

 private:
  struct Ref {
    engine::SceneObject* go = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::TextLabel* text = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
  };

  void OnAwake() override;
  void OnRelease() override;
  void FindElements();
  void RegisterHandlers();
  void ApplyWebBuildSwitches();

  // Null-safe element helpers.
  void SetActive(HudId id, bool active) const;
  void SetText(HudId id, std::string_view text) const;
  void SetNumber(HudId id, int value) const;
  void SetTextColor(HudId id, engine::Color color) const;
  void SetImageColor(HudId id, engine::Color color) const;
  void SetAudioButtonColor(HudId button, bool on) const;
  void SetImageSprite(HudId id, const engine::Sprite* sprite) const;
  engine::Vec2 LocalScale(HudId id) const;
  engine::Vec3 WorldPosition(HudId id) const;
  // Puts an element back to `rest` and runs a scale-from tween from `from`.
  void Pop(HudId id, engine::Vec2 rest, engine::Vec3 from, float seconds,
           bool bounce = false) const;
  void Pop(HudId id, engine::Vec3 from, float seconds, bool bounce = false) const;
  void Slide(HudId panel, engine::Vec2 rest, bool enabled);
  void AudioJoins(HudId host);
  void AudioLeaves();
  void StartSequence(std::string_view name, engine::Sequence sequence);
  void StopSequence(std::string_view name);
  int32_t PlaySound(quor::SoundEffect sound, bool loop = false) const;
  void PlayClick() const { PlaySound(quor::SoundEffect::kButton); }
  void SetPanelRest(HudId id, engine::Vec2 rest, engine::Vec2& kept);
  void ConsoleAppend(std::string_view msg, engine::Color color);

  // In-match helpers.
  void SetRecordTexts(bool shown) const;
  void PlayEffectAt(engine::SceneObject* effect, engine::Vec3 at) const;
  void StopEffect(engine::SceneObject* effect) const;
  void TakeScreenshot() const;
  static void AppendDownloadLine(std::string& text);

  engine::Sequence ManageStartMatch();
  engine::Sequence ManageGameOver();
  engine::Sequence ManageResume();
  engine::Sequence ManageNewThemeOnMainMenu();

  std::array<Ref, kHudElementCount> refs_{};
  // The fixed labels the language switch rewrites, in its order.
  std::array<engine::TextLabel*, quor::kTranslatedLabels.size()> translated_labels_{};
  bool hud_created_ = false;
  bool new_theme_available_ = false;
  std::string language_ = "EN";
  quor::ThemeType theme_ = quor::ThemeType::kDay;
  bool console_enabled_ = false;
  std::vector<Button_ScrollView*> sv_button_list_;
  // The console panel's text, rebuilt in place on every print.
  std::string console_buffer_;
};

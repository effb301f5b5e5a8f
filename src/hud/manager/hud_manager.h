// Placeholder until the HUD subsystem lands: inert, it only records the calls
// it receives and exposes the flags the game flow polls, so tests can drive it.
// The language switch is real (text table, the rewrite order of the fixed
// labels); only its labels are stand-ins until the layout's text labels exist.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/game_types.h"
#include "hud/localization/localization_text.h"
#include "hud/localization/translated_labels.h"
#include "platform/scene/single_instance.h"

class HudManager : public engine::SingleInstance<HudManager> {
 public:
  void Start() override { hud_created_ = true; }

  bool HudCreated() const { return hud_created_; }

  // World height of the top score bar's lower edge.
  float TopBarWorldHeight() const { return top_bar_world_height_; }

  void DisableAll() { Record("DisableAll"); }
  void SetupVersion(const std::string& version) { Record("SetupVersion(" + version + ")"); }
  void ShowIntro(bool enabled) { Record("ShowIntro", enabled); }
  void CreateThemesInPanel() { Record("CreateThemesInPanel"); }
  void ShowPanelBackground(bool enabled) { Record("ShowPanelBackground", enabled); }
  void ShowMainMenu(bool enabled) { Record("ShowMainMenu", enabled); }
  void ShowScorePauseButton(bool enabled) { Record("ShowScorePauseButton", enabled); }
  void ShowPanelInGameTexts(bool enabled) { Record("ShowPanelInGameTexts", enabled); }
  void ShowPanelScore(bool enabled) { Record("ShowPanelScore", enabled); }
  void ShowPanelResume(bool enabled) { Record("ShowPanelResume", enabled); }
  void StopInScoreAnimation() { Record("StopInScoreAnimation"); }
  void OnBackButtonPressed() { Record("OnBackButtonPressed"); }
  // The pause button of the match screen.
  void OnButtonPauseInGame() {
    game_is_paused_ = true;
    Record("OnButtonPauseInGame");
  }
  void AllowDeactivateTutorial() {
    tutorial_interactable_ = true;
    Record("AllowDeactivateTutorial");
  }

  void PrepareModeClassic(int best_points, int best_combo) {
    ResetScore();
    RecordInts("PrepareModeClassic", best_points, best_combo);
  }
  void PrepareModeArcade(int best_points, int best_combo) {
    ResetScore();
    RecordInts("PrepareModeArcade", best_points, best_combo);
  }
  void PrepareModeChallenge(int best_points, int best_combo) {
    ResetScore();
    RecordInts("PrepareModeChallenge", best_points, best_combo);
  }
  void PrepareModeRelax(int, int) {}

  void OnUpdateMatchTime(int seconds, int bonus) {
    RecordInts("OnUpdateMatchTime", seconds, bonus);
  }
  void OnLifeLost(int life) { RecordInts("OnLifeLost", life); }
  void OnLifeWon(int life) { RecordInts("OnLifeWon", life); }
  void OnPointsTaken(int value) {
    points_ += value;
    RecordInts("OnPointsTaken", value);
  }
  void OnCombo(int order, int color_index) {
    if (order > best_combo_) best_combo_ = order;
    RecordInts("OnCombo", order, color_index);
  }
  // The match's score as the score bar would show it.
  int Points() const { return points_; }
  int BestCombo() const { return best_combo_; }

  quor::ThemeType Theme() const { return theme_; }
  void SetTheme(quor::ThemeType theme) { theme_ = theme; }
  bool NewThemeAvailable() const { return new_theme_available_; }
  void SetNewThemeAvailable(bool available) { new_theme_available_ = available; }
  // The language the player chose, as written into the save. Writing it
  // switches the text table and rewrites every fixed label; it leaves the
  // fonts alone (they follow the theme).
  const std::string& Language() const { return language_; }
  void SetLanguage(const std::string& language) {
    language_ = language;
    LocalizationText::setLanguage(language);
    TranslateAllTexts();
  }

  // Rewrites every fixed label from the text table, in the order of
  // quor::kTranslatedLabels, the theme buttons after the themes title.
  // Placeholder: the labels are the ones registered with RegisterLabel; the
  // real HUD writes the text labels it found in the layout.
  void TranslateAllTexts() {
    for (std::size_t i = 0; i < quor::kTranslatedLabels.size(); ++i) {
      if (i == quor::kTranslatedLabelsBeforeThemeButtons) Record("TranslateThemeButtons");
      const quor::TranslatedLabel& label = quor::kTranslatedLabels[i];
      auto it = labels_.find(label.element);
      if (it != labels_.end()) it->second = LocalizationText::getText(label.key);
    }
  }

  // Placeholder for the layout's text labels: a label registered by its
  // element name, holding the text the player would read.
  void RegisterLabel(std::string_view element, std::string text = {}) {
    labels_.insert_or_assign(std::string(element), std::move(text));
  }
  const std::string* LabelText(std::string_view element) const {
    auto it = labels_.find(element);
    return it == labels_.end() ? nullptr : &it->second;
  }
  bool TutorialEnabled() const { return tutorial_enabled_; }
  void SetTutorialEnabled(bool enabled) { tutorial_enabled_ = enabled; }

  // Flags the game flow polls; the HUD's sequences raise them.
  bool start_is_off_ = false;
  bool game_is_paused_ = false;
  bool can_pause_game_ = false;
  bool game_over_is_off_ = false;
  bool panel_resume_is_closed_ = false;
  bool tutorial_enabled_ = true;
  bool tutorial_interactable_ = false;
  std::string language_ = "EN";
  quor::ThemeType theme_ = quor::ThemeType::kDay;
  bool new_theme_available_ = false;
  bool hud_created_ = false;
  int points_ = 0;
  int best_combo_ = 0;
  float top_bar_world_height_ = 4.4f;
  // Long runs (the simulator, allocation counts) switch the call record off.
  bool record_calls_ = true;

  // Every call received, in order, e.g. "ShowIntro(true)".
  std::vector<std::string> calls_;
  // Stand-in text labels by element name (see RegisterLabel).
  std::map<std::string, std::string, std::less<>> labels_;

 private:
  void ResetScore() {
    points_ = 0;
    best_combo_ = 0;
  }
  void Record(std::string call) {
    if (record_calls_) calls_.push_back(std::move(call));
  }
  void Record(std::string_view name, bool value) {
    if (!record_calls_) return;
    calls_.push_back(std::string(name) + (value ? "(true)" : "(false)"));
  }
  template <class... Ints>
  void RecordInts(std::string_view name, Ints... values) {
    if (!record_calls_) return;
    std::string call(name);
    call += '(';
    bool first = true;
    ((call += (first ? "" : ", ") + std::to_string(values), first = false), ...);
    call += ')';
    calls_.push_back(std::move(call));
  }
};

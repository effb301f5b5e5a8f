// What each text label of the interface shows and which role's font it takes:
// the tables the text-fit check and the screenshots of translated screens
// share. Labels are named as in the layout and the theme button template.
#pragma once

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hud/localization/localization_text.h"
#include "hud/localization/translated_labels.h"
#include "themes/fonts/hud_element.h"
#include "themes/record/theme_base.h"

namespace label_texts {

using quor::HudElement;

// The nine font configurations the themes name.
inline constexpr std::string_view kConfigurations[] = {
    "HudLocalConfig_Regular",     "HudLocalConfig_DayLight", "HudLocalConfig_Halloween",
    "HudLocalConfig_CottonCandy", "HudLocalConfig_Night",    "HudLocalConfig_Xmas",
    "HudLocalConfig_TV80s",       "HudLocalConfig_Raining",  "HudLocalConfig_Pulp"};
inline constexpr std::string_view kLanguages[] = {"EN", "ES", "FR", "JP"};

// The role whose font and material each label takes when the theme is applied.
// Labels not listed keep the font of the layout.
inline const std::map<std::string_view, HudElement> kRoles = [] {
  std::map<std::string_view, HudElement> roles;
  auto add = [&](HudElement role, std::initializer_list<std::string_view> labels) {
    for (std::string_view l : labels)
      roles.emplace(l, role);
  };
  add(HudElement::kButtonText,
      {"TextMP_Button_Classic", "TextMP_Button_Arcade", "TextMP_Button_Challenge",
       "TextMP_Button_Settings_Language", "TextMP_Button_Settings_Credits",
       "TextMP_Button_Settings_Privacy", "TextMP_Button_Language_English",
       "TextMP_Button_Language_Spanish", "TextMP_Button_Language_French",
       "TextMP_Button_Language_Japanese", "Text_Pause_Continue", "Text_Pause_Reset",
       "Text_Pause_Quit", "TextMP_ThemeName", "TextMP_ThemePriceAndName"});
  add(HudElement::kRecord,
      {"TextMP_MainMenu_NewTheme", "TextMP_Resume_Text_NewRecordPoints",
       "TextMP_Resume_Text_NewRecordCombos", "TextMP_Score_Combos", "TextMP_InGame_NewRecord"});
  add(HudElement::kVersion, {"TextMP_Copyright"});
  add(HudElement::kTitle, {"TextMP_Settings_Title", "TextMP_Language_Title", "TextMP_Themes_Title",
                           "TextMP_Credits_Title", "TextMP_Pause_Title", "TextMP_Resume_Title",
                           "TextMP_InGame_Starting"});
  add(HudElement::kBase,
      {"TextMP_Text_Settings_Tutorial", "TextMP_Text_Settings_ColorMarks",
       "TextMP_Resume_Text_Points", "TextMP_Resume_Text_Combos", "TextMP_InGame_RecordPoints",
       "TextMP_InGame_RecordCombo", "TextMP_InGame_TextRecordPoints",
       "TextMP_InGame_TextRecordCombos", "TextMP_Exit_Title", "TextMP_Exit_Question",
       "MainMenu_Tagline", "ButtonMainMenu_GooglePlay_Caption", "ButtonMainMenu_AppStore_Caption",
       "ButtonResume_GooglePlay_Caption", "ButtonResume_AppStore_Caption",
       // The tutorial's texts.
       "TextMP_PhaseNumber", "TextMP_AnimationBar", "TextMP_MessageBar"});
  add(HudElement::kCreditsJob,
      {"TextMP_Credits_DevelopedTitle", "TextMP_Credits_ProgrammingTitle",
       "TextMP_Credits_ArtWorkTitle", "TextMP_Credits_AckTitle", "TextMP_Credits_MusicTitle"});
  add(HudElement::kCreditsName,
      {"TextMP_Credits_DevelopedName", "TextMP_Credits_ProgrammingName",
       "TextMP_Credits_ArtWorkName", "TextMP_Credits_AckName", "TextMP_Credits_MusicName"});
  add(HudElement::kScore, {"TextMP_Resume_Number_Points", "TextMP_Resume_Number_Combos",
                           "TextMP_Resume_FinalScore", "TextMP_Score_Points", "TextMP_Score_Time"});
  add(HudElement::kResumeMaxRecordNumber,
      {"TextMP_Resume_Record_Points", "TextMP_Resume_Record_Combos"});
  add(HudElement::kResumeMaxRecordText, {"TextMP_Resume_Text_Record"});
  add(HudElement::kGameOver, {"TextMP_InGame_CountDownNumber", "TextMP_InGame_GameOver"});
  return roles;
}();

// The widest values the game writes into its number labels: a score of six
// digits, a two-digit streak, the clock of the longest match.
inline const std::map<std::string_view, std::vector<std::string>> kRunTimeTexts = {
    {"TextMP_Score_Points", {"999999"}},
    {"TextMP_Score_Combos", {"x99"}},
    {"TextMP_Score_Time", {"1 :30", "0 :09"}},
    {"TextMP_InGame_RecordPoints", {"999999"}},
    {"TextMP_InGame_RecordCombo", {"x 99"}},
    {"TextMP_InGame_CountDownNumber", {"3", "2", "1"}},
    {"TextMP_Resume_Number_Points", {"999999"}},
    {"TextMP_Resume_Number_Combos", {"990"}},
    {"TextMP_Resume_FinalScore", {"999999"}},
    {"TextMP_Resume_Record_Points", {"999999"}},
    {"TextMP_Resume_Record_Combos", {"x 99"}},
    {"TextMP_Copyright", {"v. 10.59.30 - 2030"}},
    {"TextMP_PhaseNumber", {"3"}},
};

// Keys the game looks up for labels outside the fixed list.
inline const std::map<std::string_view, std::vector<std::string_view>> kLookedUpKeys = {
    {"TextMP_AnimationBar",
     {"msg_tap_on_the_balloon", "msg_dont_tap_on_skull", "msg_dont_miss_balloon",
      "msg_skull_reduces_time", "msg_60_seconds", "msg_increase_skill", "msg_90_seconds"}},
    {"TextMP_MessageBar", {"msg_to_continue"}},
    // The results' combo line starts with its words ("Combo x 99 :").
    {"TextMP_Resume_Text_Combos", {"resume_combo"}},
};

// A developer's log, not a text the player is meant to read in full.
inline const std::set<std::string_view> kNotChecked = {"TextMP_DebugConsole"};

// The texts a theme button shows: the name when unlocked; when locked the
// name, a line break and the price with its unit.
inline std::vector<std::string> ThemeButtonTexts(std::string_view label) {
  std::vector<std::string> out;
  for (const ThemeBase& theme : kThemeBaseTable) {
    const std::string name = LocalizationText::getText(theme.Localization());
    if (label == "TextMP_ThemeName") {
      out.push_back(name);
    } else {
      const std::string unit = theme.PriceType() == quor::ThemePriceType::kPoints
                                   ? LocalizationText::getText("points")
                                   : LocalizationText::getText("combos");
      out.push_back(name + "\n" + LocalizationText::getText("available_for") + " " +
                    std::to_string(theme.Price()) + " " + unit);
    }
  }
  return out;
}

// Every text `label` can show in the language in force: its translation, the
// run-time values or looked-up keys above, the theme buttons' texts, or else
// the text the layout gives it (`layout_text`).
inline std::vector<std::string> TextsOf(std::string_view label, const std::string& layout_text) {
  std::vector<std::string> texts;
  for (const quor::TranslatedLabel& t : quor::kTranslatedLabels)
    if (t.element == label) texts.push_back(LocalizationText::getText(t.key));
  if (auto it = kRunTimeTexts.find(label); it != kRunTimeTexts.end())
    texts.insert(texts.end(), it->second.begin(), it->second.end());
  if (auto it = kLookedUpKeys.find(label); it != kLookedUpKeys.end())
    for (std::string_view key : it->second)
      texts.push_back(LocalizationText::getText(key));
  if (label == "TextMP_ThemeName" || label == "TextMP_ThemePriceAndName")
    return ThemeButtonTexts(label);
  if (texts.empty() && !layout_text.empty()) texts.push_back(layout_text);
  return texts;
}

}  // namespace label_texts

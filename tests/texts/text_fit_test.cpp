// Every label of the interface fits its box in every language and with every
// theme's fonts. Each label is laid out with every text it can show (its
// translation, the longest value the game writes into it at run time, or the
// text the layout gives it) in the font and material its role takes under each
// of the nine font configurations, and must stay inside its layout box after
// shrink-to-fit or wrapping, drawing every character it was given.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/components/game_components.h"
#include "hud/localization/localization_text.h"
#include "hud/localization/translated_labels.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/text_label.h"
#include "platform/ui/utf8.h"
#include "themes/fonts/font_manager.h"
#include "themes/record/theme_base.h"

namespace {

using quor::HudElement;

constexpr std::string_view kConfigurations[] = {
    "HudLocalConfig_Regular",     "HudLocalConfig_DayLight", "HudLocalConfig_Halloween",
    "HudLocalConfig_CottonCandy", "HudLocalConfig_Night",    "HudLocalConfig_Xmas",
    "HudLocalConfig_TV80s",       "HudLocalConfig_Raining",  "HudLocalConfig_Pulp"};
constexpr std::string_view kLanguages[] = {"EN", "ES", "FR", "JP"};

// The role whose font and material each label takes when the theme is applied.
// Labels not listed keep the font of the layout.
const std::map<std::string_view, HudElement> kRoles = [] {
  std::map<std::string_view, HudElement> roles;
  auto add = [&](HudElement role, std::initializer_list<std::string_view> labels) {
    for (std::string_view l : labels)
      roles.emplace(l, role);
  };
  add(HudElement::kButtonText,
      {"TextMP_Button_Classic", "TextMP_Button_Arcade", "TextMP_Button_Challenge",
       "TextMP_Button_Settings_Language", "TextMP_Button_Settings_Credits",
       "TextMP_Button_Settings_Privacy", "TextMP_Button_Language_English",
       "TextMP_Button_Language_Spanish", "TextMP_Button_Language_French", "TextMP_ThemeName",
       "TextMP_ThemePriceAndName"});
  add(HudElement::kRecord,
      {"TextMP_MainMenu_NewTheme", "TextMP_Resume_Text_NewRecordPoints",
       "TextMP_Resume_Text_NewRecordCombos", "TextMP_Score_Combos", "TextMP_InGame_NewRecord"});
  add(HudElement::kVersion, {"TextMP_Copyright"});
  add(HudElement::kTitle, {"TextMP_Settings_Title", "TextMP_Language_Title", "TextMP_Themes_Title",
                           "TextMP_Credits_Title", "TextMP_Pause_Title", "TextMP_Resume_Title",
                           "TextMP_InGame_Starting"});
  add(HudElement::kBase,
      {"TextMP_Text_Settings_Tutorial", "TextMP_Resume_Text_Points", "TextMP_Resume_Text_Combos",
       "TextMP_InGame_RecordPoints", "TextMP_InGame_RecordCombo", "TextMP_InGame_TextRecordPoints",
       "TextMP_InGame_TextRecordCombos", "TextMP_Exit_Title", "TextMP_Exit_Question",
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
const std::map<std::string_view, std::vector<std::string>> kRunTimeTexts = {
    {"TextMP_Score_Points", {"999999"}},
    {"TextMP_Score_Combos", {"x99"}},
    {"TextMP_Score_Time", {"1 :30", "0 :09"}},
    {"TextMP_InGame_RecordPoints", {"999999"}},
    {"TextMP_InGame_RecordCombo", {"x 99"}},
    {"TextMP_InGame_CountDownNumber", {"3", "2", "1"}},
    {"TextMP_Resume_Number_Points", {"999999"}},
    {"TextMP_Resume_Number_Combos", {"990"}},
    {"TextMP_Resume_FinalScore", {"999999"}},
    {"TextMP_Resume_Text_Combos", {"Combo x 99 :"}},
    {"TextMP_Resume_Record_Points", {"999999"}},
    {"TextMP_Resume_Record_Combos", {"x 99"}},
    {"TextMP_Copyright", {"v. 10.59.30 - 2030"}},
    {"TextMP_PhaseNumber", {"3"}},
};

// Keys the game looks up for labels outside the fixed list.
const std::map<std::string_view, std::vector<std::string_view>> kLookedUpKeys = {
    {"TextMP_AnimationBar",
     {"msg_tap_on_the_balloon", "msg_dont_tap_on_skull", "msg_dont_miss_balloon",
      "msg_skull_reduces_time", "msg_60_seconds", "msg_increase_skill", "msg_90_seconds"}},
    {"TextMP_MessageBar", {"msg_to_continue"}},
};

// A developer's log, not a text the player is meant to read in full.
const std::set<std::string_view> kNotChecked = {"TextMP_DebugConsole"};

// The texts a theme button shows: the name when unlocked; when locked the
// name, a line break and the price with its unit.
std::vector<std::string> ThemeButtonTexts(std::string_view label) {
  std::vector<std::string> out;
  for (const ThemeBase& theme : kThemeBaseTable) {
    const std::string name = LocalizationText::getText(theme.Localization());
    if (label == "TextMP_ThemeName") {
      out.push_back(name);
    } else {
      const std::string unit = theme.PriceType() == quor::ThemePriceType::kPoints
                                   ? LocalizationText::getText("points")
                                   : std::string("combos");
      out.push_back(name + "\n" + LocalizationText::getText("available_for") + " " +
                    std::to_string(theme.Price()) + " " + unit);
    }
  }
  return out;
}

std::vector<std::string> TextsOf(std::string_view label, const std::string& layout_text) {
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

// Characters that make a glyph quad (everything but spaces and line breaks).
int VisibleCharacters(const std::string& text) {
  std::vector<char32_t> codes;
  engine::DecodeUtf8(text, codes);
  int n = 0;
  for (char32_t c : codes)
    n += !(c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000);
  return n;
}

class TextFit : public ::testing::Test {
 protected:
  TextFit() {
    engine::SetLogToStandardError(false);
    PlayerPrefsManager::Reset();
    LocalizationText::Reset();
    FontManager::Reset();
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    RegisterGameComponents(engine_.components());
    EXPECT_TRUE(engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
    engine_.set_screen_size({720.0f, 1280.0f});
    // A theme button, settled in the themes list as the HUD builds it.
    auto prefab = engine::Template::FromFile(BRIMBLOW_BUNDLE_DIR "/Prefabs/Button_ScrollView.json");
    EXPECT_TRUE(prefab.has_value());
    if (prefab) engine_.scene().Instantiate(*prefab, {}, engine_.scene().Find("SV_ThemesContent"));
    // The configuration under test stands for the theme in force.
    FontManager::Sources sources = FontManager::GameSources();
    sources.configuration = [this] { return configuration_; };
    FontManager::SetSources(std::move(sources));
  }
  ~TextFit() override {
    FontManager::Reset();
    LocalizationText::Reset();
    PlayerPrefsManager::Reset();
    engine::SetLogToStandardError(true);
  }

  std::string configuration_;
  engine::Engine engine_;
};

TEST_F(TextFit, EveryLabelFitsItsBoxInEveryLanguageAndConfiguration) {
  // The texts the layout writes, before any run-time text replaces them.
  std::map<engine::TextLabel*, std::pair<std::string, std::string>> labels;  // name, text
  for (const auto& object : engine_.scene().objects()) {
    auto* label = object->GetComponent<engine::TextLabel>();
    if (label == nullptr || kNotChecked.contains(object->name())) continue;
    labels.emplace(label, std::make_pair(object->name(), label->text()));
  }
  ASSERT_GT(labels.size(), 60u);

  std::vector<std::string> faults;
  int checked = 0;
  for (std::string_view configuration : kConfigurations) {
    configuration_ = configuration;
    for (std::string_view language : kLanguages) {
      LocalizationText::SetLanguage(language);
      ASSERT_TRUE(FontManager::CreateFontContent()) << configuration;
      ASSERT_TRUE(FontManager::CreateMaterialContent()) << configuration;
      for (auto& [label, source] : labels) {
        const auto& [name, layout_text] = source;
        if (auto role = kRoles.find(name); role != kRoles.end()) {
          label->SetFont(FontManager::ElementFont(role->second));
          label->SetMaterial(FontManager::ElementMaterial(role->second));
        }
        for (const std::string& text : TextsOf(name, layout_text)) {
          label->SetText(text);
          ++checked;
          const engine::Rect box = label->LocalBox();
          const engine::Rect b = label->Bounds();
          constexpr float kSlack = 0.01f;
          const bool inside = b.x >= box.x - kSlack && b.y >= box.y - kSlack &&
                              b.x + b.width <= box.x + box.width + kSlack &&
                              b.y + b.height <= box.y + box.height + kSlack;
          int replaced = 0;
          for (const engine::GlyphQuad& q : label->Quads())
            replaced +=
                q.code == U'\uFFFD' || (q.code == U'?' && text.find('?') == std::string::npos);
          const int drawn = static_cast<int>(label->Quads().size());
          if (label->font() == nullptr || !inside || replaced > 0 ||
              drawn != VisibleCharacters(text)) {
            std::ostringstream line;
            line << name << " [" << language << ", " << configuration << "] \"" << text
                 << "\": box " << box.width << " x " << box.height << ", text " << b.width << " x "
                 << b.height << " at size " << label->used_font_size() << " (min "
                 << label->font_size_min() << "), " << label->line_count() << " lines, " << drawn
                 << "/" << VisibleCharacters(text) << " glyphs drawn, " << replaced << " replaced"
                 << (label->font() ? "" : ", no font");
            faults.push_back(line.str());
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 9 * 4 * 60);
  std::ostringstream report;
  for (const std::string& f : faults)
    report << "\n  " << f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " labels overflow or are cut:" << report.str();
}

}  // namespace

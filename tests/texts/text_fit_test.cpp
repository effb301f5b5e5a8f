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
#include "label_texts.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/ui/text_label.h"
#include "platform/ui/utf8.h"
#include "themes/fonts/font_manager.h"

namespace {

using namespace label_texts;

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

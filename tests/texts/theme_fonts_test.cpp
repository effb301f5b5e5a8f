// In the main scene, the fonts come from the configuration of the theme in
// force, whatever name was last written into CurrentFont.
#include <gtest/gtest.h>

#include "game/components/game_components.h"
#include "hud/localization/localization_text.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "text_sources.h"
#include "themes/fonts/font_manager.h"
#include "themes/manager/theme_manager.h"

namespace {

class ThemeFontsTest : public ::testing::Test {
 protected:
  ThemeFontsTest() {
    engine::SetLogToStandardError(false);
    PlayerPrefsManager::Reset();
    LocalizationText::Reset();
    FontManager::Reset();
    RegisterGameComponents(engine_.components());
    EXPECT_TRUE(engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
    backend_.Step(engine_, 1);  // the themes are built at the first active step
    // The game's sources, with the configurations read from the bundle.
    FontManager::Sources sources = FontManager::GameSources();
    // Records the name as asked, then reads the file under "Languages/" whatever the spelling: for
    // "languages/HudLocalConfig_Night" the slash is at 9, so substr(10) leaves
    // HudLocalConfig_Night. A name without a slash is kept whole, as npos + 1 is 0.
    sources.text = [this](std::string_view name) {
      requests_.emplace_back(name);
      return texts_test::BundleFile("Languages/" + std::string(name.substr(name.find('/') + 1)) +
                                    ".xml");
    };
    FontManager::SetSources(std::move(sources));
  }
  ~ThemeFontsTest() override {
    // Runs while the engine and the scene are still alive, because members are destroyed after
    // this body.
    FontManager::Reset();
    LocalizationText::Reset();
    PlayerPrefsManager::Reset();
    engine::SetLogToStandardError(true);
  }

  std::vector<std::string> requests_;
  engine::LogCapture log_;
  engine::Engine engine_;
  engine::HeadlessBackend backend_;
};

TEST_F(ThemeFontsTest, TheConfigurationIsTheThemeInForce) {
  ASSERT_TRUE(ThemeManager::instance && ThemeManager::instance->CurrentTheme());
  ThemeManager& themes = *ThemeManager::instance;
  const std::string day = themes.CurrentTheme()->HudLocalConfiguration();
  ASSERT_FALSE(day.empty());
  // Called for its side effect: the first access builds the font table, which reads one path.
  FontManager::FontContent();
  EXPECT_EQ(requests_, std::vector<std::string>{"Languages/" + day});

  Theme& night = *themes.ThemeInfo(quor::ToIndex(quor::ThemeType::kNight));
  night.SetLocked(false);
  ASSERT_TRUE(themes.EnableTheme(quor::ThemeType::kNight));
  // Cleared after the theme change, so reads caused by the change itself do not count.
  requests_.clear();
  // The name differs from the one in use, which is what triggers the rebuild; the files read are
  // still those of the theme in force.
  FontManager::setFont("SomethingElse");
  EXPECT_EQ(requests_, (std::vector<std::string>{"Languages/HudLocalConfig_Night",
                                                 "languages/HudLocalConfig_Night"}));
  EXPECT_FALSE(log_.Contains("WARNING: fonts asked for before a theme"));
}

}  // namespace

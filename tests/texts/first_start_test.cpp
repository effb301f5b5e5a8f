// A first start, with nothing saved yet: the game comes up in the device's
// language when it has texts for it, in English otherwise; a saved choice wins.
#include "../hud/hud_fixture.h"

namespace {

class FirstStart : public ::testing::Test, public HudFixture {};

TEST(FirstStartLanguage, TheMainMenuSpeaksTheDevicesLanguage) {
  const struct {
    const char* device;
    const char* code;
    const char* classic;
    const char* settings;
  } cases[] = {{"fr_FR.UTF-8", "FR", "Classique", "Réglages"},
               {"de", "EN", "Classic", "Settings"},
               {"es_MX", "ES", "Clásico", "Ajustes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device);
    HudFixture run;
    run.device().language = c.device;
    ASSERT_FALSE(PlayerPrefsManager::HasSavedRecord());
    run.ToMenu();
    EXPECT_EQ(PlayerPrefsManager::CurrentLanguage(), c.code);
    EXPECT_EQ(run.hud().Language(), c.code);
    EXPECT_EQ(run.TextOf("TextMP_Button_Classic"), c.classic);
    EXPECT_EQ(run.TextOf("TextMP_Settings_Title"), c.settings);
  }
}

TEST_F(FirstStart, ASavedLanguageIsKeptWhateverTheDeviceSays) {
  device().language = "fr_FR.UTF-8";
  PlayerPrefsManager::saved_game_data().language = "ES";
  PlayerPrefsManager::saved_game_data().best_score_classic = 700;
  ToMenu();
  EXPECT_EQ(hud().Language(), "ES");
  EXPECT_EQ(TextOf("TextMP_Button_Classic"), "Clásico");
  EXPECT_EQ(game().LevelBestPoints_Classic(), 700);
}

}  // namespace

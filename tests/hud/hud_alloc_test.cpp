// Frames on the main menu (with its blinking new-theme label) and frames of
// a match whose score bar changes every frame allocate nothing; what a slide
// or a pop starts is counted apart. The counting operator new and delete
// come from the allocation counter (tests/support).
#include "alloc_counter.h"
#include "hud_fixture.h"

using alloc_counter::CountAllocations;

namespace {

class HudAlloc : public ::testing::Test, public HudFixture {};

TEST_F(HudAlloc, TheMainMenuWithItsBlinkingLabelAllocatesNothing) {
  hud().SetNewThemeAvailable(true);
  PlayerPrefsManager::saved_game_data().new_theme_available = true;
  ToMainMenu();
  EXPECT_EQ(CountAllocations([&] { Frames(300); }), 0);
  EXPECT_TRUE(Shown("TextMP_MainMenu_NewTheme"));
}

TEST_F(HudAlloc, AMatchWhoseScoreBarChangesEveryFrameAllocatesNothing) {
  PlayerPrefsManager::saved_game_data().best_score_arcade = 100;
  ToMainMenu();
  hud().SetTutorialEnabled(false);
  TapOn("ButtonMainMenu_Arcade");
  Seconds(3.2f);
  ASSERT_EQ(game().state_game(), StateGame::kPlaying);
  const long allocations = CountAllocations([&] {
    for (int i = 0; i < 240; ++i) {
      game().OnPointsTaken(10);
      game().OnCombo(i % 8, i % 5);
      if (i % 60 == 0) game().OnUpdateMatchTime(60 - i / 60, i % 120 == 0 ? -1 : 1);
      Frames(1);
    }
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(TextOf("TextMP_Score_Points"), "2400");
}

TEST_F(HudAlloc, ASlideAllocatesNothingOnceStarted) {
  ToMainMenu();
  const long tap = CountAllocations([&] { TapOn("ButtonMainMenu_Settings"); });
  const long slides = CountAllocations([&] { Frames(70); });
  std::printf("allocations: settings tap %ld, its two slides %ld\n", tap, slides);
  EXPECT_EQ(slides, 0);
}

}  // namespace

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

// The first visit to settings grows the lists the audio buttons join (their
// new parent's children); later visits, and every slide, allocate nothing.
TEST_F(HudAlloc, SlidesAndRepeatedVisitsAllocateNothing) {
  ToMainMenu();
  const long first_tap = CountAllocations([&] { TapOn("ButtonMainMenu_Settings"); });
  const long slides = CountAllocations([&] { Seconds(1.1f); });
  const long back = CountAllocations([&] {
    TapOn("ButtonSettings_BackButton");
    Seconds(1.1f);
  });
  const long second_visit = CountAllocations([&] {
    TapOn("ButtonMainMenu_Settings");
    Seconds(1.1f);
  });
  std::printf("allocations: first settings tap %ld, its slides %ld, back %ld, second visit %ld\n",
              first_tap, slides, back, second_visit);
  EXPECT_EQ(slides, 0);
  EXPECT_EQ(back, 0);
  EXPECT_EQ(second_visit, 0);
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kSettings);
}

// A second match, from its start texts to the results buttons. Measured: 5
// allocations besides writing the save file, none of them per frame and none
// of them the HUD's: the broken-heart effects that start for the first time
// (the pool rotates through 50) and the headless device's note of the
// screenshot. The sequences' frames come from the engine's frame pool.
TEST_F(HudAlloc, TheEndOfAMatchAllocatesOnlyItsSequences) {
  PlayerPrefsManager::saved_game_data().best_score_classic = 2000;
  ToMainMenu();
  hud().SetTutorialEnabled(false);
  TapOn("ButtonMainMenu_Classic");
  auto play_to_the_buttons = [&] {
    Seconds(3.2f);
    EXPECT_EQ(game().state_game(), StateGame::kPlaying);
    game().OnPointsTaken(2500);
    for (int life = 2; life >= 0; --life)
      game().OnLifeLost(life);
    Seconds(9.0f);
    EXPECT_TRUE(Shown("ButtonResume_Retry"));
  };
  play_to_the_buttons();
  TapOn("ButtonResume_Retry");
  Frames(3);
  const long screenshots_before = static_cast<long>(device().screenshots.size());
  // The results panel writes the save file once; that is the saver's work.
  const long saving = CountAllocations([&] { PlayerPrefsManager::SaveGameData(device()); });
  const long ending = CountAllocations(play_to_the_buttons) - saving;
  std::printf("allocations: second match, start to results buttons %ld besides the save\n", ending);
  EXPECT_EQ(static_cast<long>(device().screenshots.size()), screenshots_before + 1);
  EXPECT_LE(ending, 5);
}

}  // namespace

// A match as the player sees it: the start texts, the score bar, the clock,
// hearts, the game-over text and the results count-up with its records,
// fireworks and screenshot, then Retry and Back.
#include "hud_fixture.h"

namespace {

class HudMatch : public ::testing::Test, public HudFixture {
 public:
  void ToResults() {
    PlayAndLose();
    for (int i = 0; i < 200 && game().state_game() != StateGame::kInResumeScore; ++i)
      Frames(1);
    ASSERT_EQ(game().state_game(), StateGame::kInResumeScore);
  }
};

TEST_F(HudMatch, TheStartTextsShowTheRecordsForThreeSeconds) {
  StartClassic();
  EXPECT_TRUE(Shown("Panel_InGame_Score"));
  EXPECT_TRUE(Shown("TextMP_InGame_Starting"));
  EXPECT_TRUE(Shown("TextMP_InGame_RecordPoints"));
  EXPECT_EQ(TextOf("TextMP_InGame_RecordPoints"), "2000");
  EXPECT_EQ(TextOf("TextMP_InGame_RecordCombo"), "x 5");
  EXPECT_EQ(TextOf("TextMP_Score_Points"), "0");
  EXPECT_FALSE(Shown("ButtonScore_Pause"));
  EXPECT_FALSE(Shown("TextMP_Score_Time"));
  Seconds(2.9f);
  EXPECT_EQ(game().state_game(), StateGame::kStarting);
  Seconds(0.2f);
  EXPECT_EQ(game().state_game(), StateGame::kPlaying);
  EXPECT_FALSE(Shown("TextMP_InGame_Starting"));
  EXPECT_FALSE(Shown("TextMP_InGame_RecordPoints"));
  EXPECT_TRUE(Shown("ButtonScore_Pause"));

  // The pause button opens the pause panel; Continue returns to the match.
  TapOn("ButtonScore_Pause");
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kInPause);
  Seconds(0.6f);
  EXPECT_EQ(game().state_game(), StateGame::kPausing);
  EXPECT_EQ(engine_.scene().Find("Panel_Audio")->parent()->name(), "Panel_Pause");
  TapOn("ButtonPauseFlow_Continue");
  Frames(1);
  EXPECT_EQ(game().state_game(), StateGame::kPlaying);
  EXPECT_TRUE(Shown("Panel_InGame_Score"));
}

TEST_F(HudMatch, ThePausePanelRestartsOrQuitsTheMatch) {
  StartClassic();
  Seconds(3.1f);
  game().OnPointsTaken(50);
  TapOn("ButtonScore_Pause");
  Seconds(0.6f);
  TapOn("ButtonPauseFlow_Reset");
  EXPECT_FALSE(hud().IsPaused());
  Frames(3);
  EXPECT_EQ(game().state_game(), StateGame::kStarting);
  EXPECT_EQ(TextOf("TextMP_Score_Points"), "0");
  EXPECT_TRUE(Shown("Panel_InGame_Score"));
  EXPECT_FALSE(Shown("Panel_Background"));

  Seconds(3.1f);
  TapOn("ButtonScore_Pause");
  Seconds(0.6f);
  TapOn("ButtonPauseFlow_Quit");
  Frames(2);
  EXPECT_EQ(game().state(), State::kMenu);
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kMain);
  EXPECT_FALSE(Shown("Panel_InGame_Score"));
  EXPECT_TRUE(Shown("Panel_Background"));
  Seconds(1.2f);  // the pause panel leaves, then the main menu rises
  EXPECT_EQ(Anchored("Panel_Pause"), engine::Vec2(1000.0f, 0.0f));
  EXPECT_EQ(Anchored("Panel_MainMenu"), engine::Vec2(0.0f, 0.0f));

  // The exit dialog's Exit saves and quits.
  Back();
  TapOn("ButtonIcon_Exit");
  Frames(1);
  EXPECT_TRUE(engine_.quit_requested());
}

TEST_F(HudMatch, HeartsGreyFromTheLeftAndPointsBeatTheRecordOnce) {
  StartClassic();
  Seconds(3.1f);
  game().OnPointsTaken(1990);
  EXPECT_FALSE(Shown("TextMP_InGame_NewRecord"));
  game().OnPointsTaken(20);
  EXPECT_TRUE(Shown("TextMP_InGame_NewRecord"));
  EXPECT_EQ(hud().LevelBestPoints(), 2010);
  Seconds(2.1f);
  EXPECT_FALSE(Shown("TextMP_InGame_NewRecord"));  // faded out and switched off
  game().OnPointsTaken(20);
  EXPECT_FALSE(Shown("TextMP_InGame_NewRecord"));
  EXPECT_EQ(TextOf("TextMP_Score_Points"), "2030");

  game().OnCombo(1, 3);
  EXPECT_EQ(TextOf("TextMP_Score_Combos"), "x1");
  game().OnCombo(2, 3);
  EXPECT_EQ(TextOf("TextMP_Score_Combos"), "x2");
  game().OnCombo(0, 0);
  EXPECT_EQ(TextOf("TextMP_Score_Combos"), "");

  const std::array<const char*, 3> order = {"HeartLeftImage", "HeartMidImage", "HeartRightImage"};
  for (int lost = 0; lost < 2; ++lost) {
    game().OnLifeLost(2 - lost);
    for (int h = 0; h < 3; ++h)
      EXPECT_EQ(ImageColor(order[h]), h <= lost ? kGrey : kWhite) << lost << " " << order[h];
  }
  game().OnLifeWon(1);
  EXPECT_EQ(ImageColor("HeartMidImage"), kWhite);
  Frames(1);
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kBrokenGlass), 2);
}

TEST_F(HudMatch, TheClockShowsMinutesAndTwoDigitSecondsAndCountsDownTheLastThree) {
  PlayerPrefsManager::saved_game_data().best_score_arcade = 100;
  ToMainMenu();
  hud().SetTutorialEnabled(false);
  TapOn("ButtonMainMenu_Arcade");
  Frames(3);
  EXPECT_EQ(TextOf("TextMP_Score_Time"), "1 :00");
  EXPECT_TRUE(Shown("TextMP_Score_Time"));
  Seconds(3.1f);
  struct Case {
    int seconds;
    const char* text;
  };
  for (const Case& c :
       {Case{90, "1 :30"}, Case{61, "1 :01"}, Case{11, "0 :11"}, Case{9, "0 :09"}}) {
    game().OnUpdateMatchTime(c.seconds, 0);
    EXPECT_EQ(TextOf("TextMP_Score_Time"), c.text);
  }
  EXPECT_EQ(TextColor("TextMP_Score_Time"), (engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
  for (int s = 3; s >= 1; --s) {
    sounds_.clear();
    game().OnUpdateMatchTime(s, 0);
    Frames(1);
    EXPECT_TRUE(Shown("TextMP_InGame_CountDownNumber"));
    EXPECT_EQ(TextOf("TextMP_InGame_CountDownNumber"), std::to_string(s));
    EXPECT_EQ(sounds_, std::vector<SoundEffect>{SoundEffect::kCuckooClock});
    Seconds(0.6f);
    EXPECT_EQ(TextColor("TextMP_InGame_CountDownNumber").a, 0.0f);  // faded
  }
  sounds_.clear();
  game().OnUpdateMatchTime(0, 0);
  Frames(1);
  EXPECT_FALSE(Shown("TextMP_InGame_CountDownNumber"));
  EXPECT_EQ(TextOf("TextMP_Score_Time"), "0 :00");
  EXPECT_EQ(sounds_, std::vector<SoundEffect>{SoundEffect::kGong});
}

TEST_F(HudMatch, TheResultsCountUpRecordCelebrateAndThenOfferTheButtons) {
  StartClassic();
  Seconds(3.1f);
  ToResults();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kResume);
  // The records were handed over when the panel opened.
  EXPECT_EQ(game().LevelBestPoints_Classic(), 2570);
  EXPECT_EQ(game().LevelBestCombo_Classic(), 7);
  EXPECT_FALSE(Shown("ButtonResume_Retry"));

  // Points count for 2.5 s with the tick, then the combo for 1 s.
  Seconds(1.2f);
  const int halfway = std::stoi(TextOf("TextMP_Resume_Number_Points"));
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 2500);
  Seconds(1.4f);
  EXPECT_EQ(TextOf("TextMP_Resume_Number_Points"), "2500");
  Seconds(1.1f);
  EXPECT_EQ(TextOf("TextMP_Resume_Text_Combos"), "Combo x 7 :");
  EXPECT_EQ(TextOf("TextMP_Resume_Number_Combos"), "70");
  EXPECT_EQ(TextOf("TextMP_Resume_FinalScore"), "2570");
  EXPECT_TRUE(Shown("TextMP_Resume_Text_NewRecordCombos"));
  EXPECT_EQ(TextOf("TextMP_Resume_Record_Combos"), "x 7");

  // Then the points record, five fireworks, the picture, and the buttons.
  int most_fireworks = 0;
  int frame_shot = -1, frame_share = -1;
  for (int frame = 0; frame < 4 * 60 && frame_share < 0; ++frame) {
    Frames(1);
    most_fireworks = std::max(most_fireworks, FireworksPlaying());
    if (frame_shot < 0 && !device().screenshots.empty()) frame_shot = frame;
    if (Shown("ButtonResume_ShareSocial")) frame_share = frame;
  }
  EXPECT_EQ(TextOf("TextMP_Resume_Record_Points"), "2570");
  EXPECT_TRUE(Shown("TextMP_Resume_Text_NewRecordPoints"));
  EXPECT_EQ(most_fireworks, 5);
  ASSERT_EQ(device().screenshots, std::vector<std::string>{"wqx_screenshot.png"});
  EXPECT_GE(frame_share - frame_shot, 29);  // half a second later
  EXPECT_TRUE(Shown("ButtonResume_Retry"));
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kYeah), 2);
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kTickPoints), 1);

  // Retry: the same mode again, fireworks and sounds stopped.
  TapOn("ButtonResume_Retry");
  EXPECT_EQ(FireworksPlaying(), 0);
  Frames(3);
  EXPECT_EQ(game().state(), State::kGame);
  EXPECT_EQ(game().state_game(), StateGame::kStarting);
  EXPECT_EQ(game().game_mode(), GameMode::kClassic);
  EXPECT_EQ(TextOf("TextMP_InGame_RecordPoints"), "2570");

  // This time back to the main menu, and not before the buttons are shown.
  Seconds(3.1f);
  ToResults();
  Back();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kResume);
  Seconds(7.0f);
  TapOn("ButtonResume_BackButton");
  Frames(3);
  EXPECT_EQ(game().state(), State::kMenu);
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kMain);
}

TEST_F(HudMatch, ATapDuringTheCountUpSkipsTheRest) {
  StartClassic();
  Seconds(3.1f);
  ToResults();
  Seconds(0.5f);
  input().Tap({360.0f, 200.0f});
  Frames(1);
  sounds_.clear();
  // The points already counting finish their 2.5 s; then only the 1 s wait
  // after the final pop and the 0.5 s after the picture remain, the
  // fireworks going off one per frame. Untouched, this takes 6.25 s.
  int frames = 0;
  while (!Shown("ButtonResume_Retry") && frames < 8 * 60) {
    Frames(1);
    ++frames;
  }
  EXPECT_GT(frames, static_cast<int>(3.4f * 60));
  EXPECT_LT(frames, static_cast<int>(3.9f * 60));
  EXPECT_EQ(TextOf("TextMP_Resume_FinalScore"), "2570");
  EXPECT_EQ(TextOf("TextMP_Resume_Record_Points"), "2570");
  EXPECT_EQ(device().screenshots.size(), 1u);
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kYeah), 0);
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kTickCombo), 0);
}

// A short match (150 points, a chain of six) skipped by a tap while its
// points count: every number lands on its final value, the one recorded.
TEST_F(HudMatch, ATapLandsEveryNumberOnItsFinalValue) {
  StartClassic();
  Seconds(3.1f);
  game().OnPointsTaken(150);
  for (int order = 1; order <= 6; ++order)
    game().OnCombo(order, 2);
  game().OnCombo(0, 0);
  for (int life = 2; life >= 0; --life)
    game().OnLifeLost(life);
  for (int i = 0; i < 200 && game().state_game() != StateGame::kInResumeScore; ++i)
    Frames(1);
  ASSERT_EQ(game().state_game(), StateGame::kInResumeScore);
  Seconds(0.5f);
  input().Tap({360.0f, 200.0f});
  for (int frames = 0; !Shown("ButtonResume_Retry") && frames < 8 * 60; ++frames)
    Frames(1);
  EXPECT_EQ(TextOf("TextMP_Resume_Number_Points"), "150");
  EXPECT_EQ(TextOf("TextMP_Resume_Text_Combos"), "Combo x 6 :");
  EXPECT_EQ(TextOf("TextMP_Resume_Number_Combos"), "60");
  EXPECT_EQ(TextOf("TextMP_Resume_FinalScore"), "210");
  EXPECT_EQ(TextOf("TextMP_Resume_Record_Combos"), "x 6");
}

// The balloons the game over froze stay while the results panel slides in
// over them, and are gone once it is in: none peeks out of its margins.
TEST_F(HudMatch, TheFrozenBalloonsGoOnceTheResultsAreIn) {
  StartClassic();
  Seconds(3.1f);
  const auto balloons_up = [] {
    int n = 0;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i)
      n += PoolManager::instance->BalloonSlot(i).in_use_ ? 1 : 0;
    return n;
  };
  for (int i = 0; i < 5 * 60 && balloons_up() == 0; ++i)
    Frames(1);
  ASSERT_GT(balloons_up(), 0);
  ToResults();
  EXPECT_GT(balloons_up(), 0);
  Seconds(2.6f);  // 2500 points count for 2.5 s
  EXPECT_EQ(balloons_up(), 0);
}

}  // namespace

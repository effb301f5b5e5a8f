// The audio sub-panel during a match and the exit dialog, through taps on the
// game's layout.
#include "audio/manager/audio_manager.h"
#include "hud_fixture.h"

namespace {

class PanelTaps : public ::testing::Test, public HudFixture {
 public:
  // A Classic match past its start texts, with a record so no tutorial runs.
  void ClassicPastItsStart() {
    PlayerPrefsManager::saved_game_data().best_score_classic = 2000;
    ToMainMenu();
    hud().SetTutorialEnabled(false);
    TapOn("ButtonMainMenu_Classic");
    Seconds(3.2f);
    ASSERT_EQ(game().state_game(), StateGame::kPlaying);
  }
  const engine::AudioSource& music() { return *AudioManager::instance->MusicPlayer(); }
};

TEST_F(PanelTaps, MusicSwitchedOffInAMatchFadesOutAndBackOnFadesInFromTheStart) {
  ClassicPastItsStart();
  Seconds(1.1f);  // the match's music has faded in
  ASSERT_TRUE(music().IsPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 1.0f);
  TapOn("ButtonScore_Pause");
  Seconds(0.6f);

  TapOn("ButtonAudio_Music");
  EXPECT_FALSE(AudioManager::instance->MusicEnabled());
  Seconds(0.3f);
  EXPECT_TRUE(music().IsPlaying());  // still fading
  EXPECT_LT(music().volume(), 0.8f);
  EXPECT_GT(music().volume(), 0.5f);
  Seconds(1.0f);
  EXPECT_FALSE(music().IsPlaying());
  EXPECT_FLOAT_EQ(music().volume(), 0.0f);

  const int plays = music().PlayCount();
  TapOn("ButtonAudio_Music");
  EXPECT_TRUE(AudioManager::instance->MusicEnabled());
  EXPECT_EQ(music().PlayCount(), plays + 1);  // restarted from the top of the track
  EXPECT_TRUE(music().IsPlaying());
  EXPECT_LT(music().Position(), 0.1);
  EXPECT_LT(music().volume(), 0.1f);
  Seconds(0.5f);
  EXPECT_GT(music().volume(), 0.3f);
  EXPECT_LT(music().volume(), 0.7f);
  Seconds(0.7f);
  EXPECT_FLOAT_EQ(music().volume(), 1.0f);

  // The match goes on once the pause ends.
  TapOn("ButtonPauseFlow_Continue");
  Frames(1);
  EXPECT_EQ(game().state_game(), StateGame::kPlaying);
}

TEST_F(PanelTaps, KeepPlayingClosesTheExitDialogAndTheMenuStillStartsAMatch) {
  PlayerPrefsManager::saved_game_data().best_score_classic = 2000;
  ToMainMenu();
  hud().SetTutorialEnabled(false);
  Back();
  ASSERT_TRUE(Shown("Panel_ExitGame"));
  TapOn("ButtonIcon_KeepPlaying");
  Frames(2);
  EXPECT_FALSE(Shown("Panel_ExitGame"));
  EXPECT_FALSE(engine_.quit_requested());
  EXPECT_EQ(game().state(), State::kMenu);
  TapOn("ButtonMainMenu_Classic");
  Frames(3);
  EXPECT_EQ(game().state_game(), StateGame::kStarting);
}

}  // namespace

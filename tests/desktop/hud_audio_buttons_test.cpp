// The sound, music and vibration buttons as a player meets them: on the
// settings panel and on the pause panel, in the real window, tapped where
// they are drawn, and heard through OpenAL Soft's wave-file output.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "audio/manager/audio_manager.h"
#include "hud_window.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/ui/image.h"
#include "themes/colors/color_table.h"
#include "themes/manager/theme_manager.h"
#include "wave_file.h"

namespace engine {
namespace {

constexpr const char* kAudioButtons[] = {"ButtonAudio_Sound", "ButtonAudio_Music",
                                         "ButtonAudio_Vibration"};

class AudioButtons : public HudWindowTest {
 protected:
  void SetUp() override {
    wav_ = UseWaveOutput(std::filesystem::current_path() / "hud_sound",
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sound_ = true;
    follow_focus_ = false;
    GameWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SavedGameData& saved = PlayerPrefsManager::saved_game_data();
    saved.best_score_classic = 100;  // a record: no tutorial before Classic
    saved.tutorial_interactable = true;
    saved.tutorial_enabled = false;
    saved.sound_enabled = true;
    saved.music_enabled = true;
    saved.vibration_enabled = false;
  }

  // Samples written so far; the device writes in real time.
  size_t Written() { return ReadWave(wav_).samples.size(); }
  // Taps `button` and listens for `seconds`: the loudest sample heard.
  int TapAndListen(std::string_view button, double seconds = 0.4) {
    const size_t from = Written();
    TapOn(button);
    RunFor(seconds);
    return ReadWave(wav_).Peak(from);
  }
  // The RMS level of the last `seconds` written.
  double RecentRms(double seconds) {
    const WaveSamples w = ReadWave(wav_);
    const size_t n = static_cast<size_t>(seconds * 44100.0 * 2.0);
    const size_t from = w.samples.size() > n ? w.samples.size() - n : 0;
    double energy = 0;
    for (size_t i = from; i < w.samples.size(); ++i)
      energy += static_cast<double>(w.samples[i]) * w.samples[i];
    return w.samples.size() > from
               ? std::sqrt(energy / static_cast<double>(w.samples.size() - from))
               : 0.0;
  }

  Color Tint() {
    return quor::ColorTable::ColorFloat(ThemeManager::instance->CurrentTheme()->ColorButtonTint());
  }
  // Where the button's face shows: a band inside its box clear of the icon.
  Rect Face(std::string_view button) {
    const Rect r = ScreenBox(button);
    return {r.x + r.width * 0.08f, r.y + r.height * 0.3f, r.width * 0.12f, r.height * 0.4f};
  }
  // The three buttons are drawn where they are tapped: wholly on screen, each
  // face in the tint when its switch is on and grey when off.
  void ExpectButtonsDrawn(const Picture& shot) {
    const bool on[] = {AudioManager::instance->SoundEnabled(),
                       AudioManager::instance->MusicEnabled(),
                       AudioManager::instance->VibrationEnabled()};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(kAudioButtons[i]);
      EXPECT_TRUE(WhollyOnScreen(kAudioButtons[i]));
      const Rect face = Face(kAudioButtons[i]);
      const double tinted =
          ShareIn(shot, face, [&](const uint8_t* px) { return OfHue(px, Tint()); });
      const double grey = ShareIn(shot, face, Greyish);
      std::printf("%s (%s): %.0f %% tinted, %.0f %% grey\n", kAudioButtons[i], on[i] ? "on" : "off",
                  tinted * 100, grey * 100);
      if (on[i]) {
        EXPECT_GT(tinted, 0.6);
      } else {
        EXPECT_GT(grey, 0.6);
      }
    }
  }

  std::filesystem::path wav_;
};

TEST_F(AudioButtons, OnTheSettingsPanelEachSwitchChangesWhatIsHeard) {
  ASSERT_TRUE(backend_->sound_available()) << "OpenAL Soft's wave output did not open";
  ASSERT_TRUE(ToMainMenu("ButtonMainMenu_Settings"));
  TapOn("ButtonMainMenu_Settings");
  ASSERT_TRUE(RunFor(5.0, [&] { return PanelIn("Panel_Settings"); }));
  Frames(5);
  ExpectButtonsDrawn(Screenshot("audio_settings.png"));

  // Sound on -> off: the click of the tap is heard, then nothing is.
  EXPECT_GT(TapAndListen("ButtonAudio_Sound"), 1000) << "no click as sound goes off";
  EXPECT_FALSE(AudioManager::instance->SoundEnabled());
  const int vibration_before = AudioManager::instance->VibrationCount();
  EXPECT_LT(TapAndListen("ButtonAudio_Vibration"), 100) << "a click with sound off";
  EXPECT_TRUE(AudioManager::instance->VibrationEnabled());
  EXPECT_EQ(AudioManager::instance->VibrationCount(), vibration_before + 1);
  ExpectButtonsDrawn(Screenshot("audio_settings_sound_off.png"));
  // Off -> on: silent as it comes on; the next tap is heard again.
  EXPECT_LT(TapAndListen("ButtonAudio_Sound"), 100);
  EXPECT_GT(TapAndListen("ButtonAudio_Vibration"), 1000) << "no click with sound back on";
  EXPECT_FALSE(AudioManager::instance->VibrationEnabled());
  ExpectButtonsDrawn(Screenshot("audio_settings_sound_on.png"));

  // Back to the main menu: the buttons leave with their panel.
  TapOn("ButtonSettings_BackButton");
  EXPECT_FALSE(Find("Panel_Audio").ActiveInHierarchy());
}

TEST_F(AudioButtons, OnThePausePanelTheMusicSwitchFadesTheMatchMusic) {
  ASSERT_TRUE(backend_->sound_available()) << "OpenAL Soft's wave output did not open";
  ASSERT_TRUE(ToMainMenu());
  TapOn("ButtonMainMenu_Classic");
  ASSERT_TRUE(RunFor(20.0, [&] { return game().state_game() == StateGame::kPlaying; }));
  ASSERT_TRUE(RunFor(5.0, [&] { return WhollyOnScreen("ButtonScore_Pause"); }));
  TapOn("ButtonScore_Pause");
  ASSERT_TRUE(RunFor(5.0, [&] { return PanelIn("Panel_Pause"); }));
  RunFor(1.0);
  ExpectButtonsDrawn(Screenshot("audio_pause.png"));
  const double playing = RecentRms(0.5);
  std::printf("music in the pause: %.0f RMS\n", playing);
  EXPECT_GT(playing, 300.0) << "no music under the pause panel";

  // Music off: it fades out within its fade; sounds stay on.
  TapOn("ButtonAudio_Music");
  EXPECT_FALSE(AudioManager::instance->MusicEnabled());
  RunFor(2.0);
  const double faded = RecentRms(0.5);
  std::printf("music switched off: %.0f RMS\n", faded);
  EXPECT_LT(faded, playing * 0.05);
  ExpectButtonsDrawn(Screenshot("audio_pause_music_off.png"));

  // And on again: back to its level.
  TapOn("ButtonAudio_Music");
  RunFor(2.0);
  const double back = RecentRms(0.5);
  std::printf("music switched on again: %.0f RMS\n", back);
  EXPECT_GT(back, playing * 0.5);

  // Continue: the buttons leave with the pause panel and the match goes on.
  TapOn("ButtonPauseFlow_Continue");
  EXPECT_FALSE(Find("Panel_Audio").ActiveInHierarchy());
  EXPECT_TRUE(RunFor(3.0, [&] { return game().state_game() == StateGame::kPlaying; }));
}

}  // namespace
}  // namespace engine

// The audio manager in the main scene: the sound ring, the switches, the
// music fades through the real frame loop, themed clips and vibration.
#include <gtest/gtest.h>

#include "match_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/device/headless_device.h"
#include "platform/resources/audio_clip.h"

namespace {

using quor::SoundEffect;
using quor::ThemeSoundEffect;

// Runs the audio manager against a live match scene and judges it by the state of the engine
// sources it drives. The constructor turns sound and music on, so each test starts from the same
// switches. Tests call the manager, let time pass with Seconds where a fade or a loop matters,
// then read a source through Sound or Music. Clips are compared by pointer with the pool's own
// entries, which shows the exact themed clip that was chosen.
class AudioTest : public ::testing::Test, public MatchScene {
 protected:
  AudioTest() {
    audio().SetSoundEnabled(true);
    audio().SetMusicEnabled(true);
  }
  // The returned player is dereferenced unchecked, so i must be a valid player index, never the -1
  // of a refused sound.
  const engine::AudioSource& Sound(int i) { return *audio().SoundPlayer(i); }
  const engine::AudioSource& Music() { return *audio().MusicPlayer(); }
  const engine::AudioClip* Clip(ThemeSoundEffect s) {
    return pool().SoundEffectRef(static_cast<int>(s));
  }
};

TEST_F(AudioTest, SoundOffPlaysNothingAndStopSoundOfNoPlayerDoesNothing) {
  audio().SetSoundEnabled(false);
  EXPECT_EQ(audio().PlaySound(SoundEffect::kButton, false), -1);
  for (int i = 0; i < AudioManager::kMaxSoundEffectInPool; ++i)
    EXPECT_EQ(Sound(i).PlayCount(), 0);
  // A refused sound must not use up a place in the ring.
  EXPECT_EQ(audio().CurrentSoundIndex(), 0);
  audio().SetSoundEnabled(true);
  const int id = audio().PlaySound(SoundEffect::kTickPoints, true);
  audio().StopSound(-1);
  EXPECT_TRUE(Sound(id).IsPlaying());
}

TEST_F(AudioTest, TheEleventhSoundTakesOverTheFirstPlayer) {
  const int first = audio().PlaySound(SoundEffect::kTickCombo, true);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(Sound(0).clip(), Clip(ThemeSoundEffect::kRegularTickCombo));
  for (int i = 1; i < 10; ++i)
    EXPECT_EQ(audio().PlaySound(SoundEffect::kButton, false), i);
  // Ten sounds have filled players 0 to 9, so the index wraps and player 0 is reused although its
  // loop never ended.
  EXPECT_EQ(audio().PlaySound(SoundEffect::kGong, false), 0);
  EXPECT_EQ(Sound(0).clip(), Clip(ThemeSoundEffect::kRegularGong));
  EXPECT_FALSE(Sound(0).loop());  // the looped tick is gone
  EXPECT_EQ(Sound(0).PlayCount(), 2);
  // The index names the next player to use: after eleven sounds it is 11 % 10 = 1.
  EXPECT_EQ(audio().CurrentSoundIndex(), 1);
}

TEST_F(AudioTest, StopSoundStopsWhateverThatPlayerPlaysByNow) {
  const int tick = audio().PlaySound(SoundEffect::kTickPoints, true);
  Seconds(2.0f);
  EXPECT_TRUE(Sound(tick).IsPlaying());  // looped: outlasts its clip
  audio().StopSound(tick);
  EXPECT_FALSE(Sound(tick).IsPlaying());

  const int again = audio().PlaySound(SoundEffect::kTickPoints, true);
  // An id is only a player index. Here tick was 0 and again is 1, so the nine buttons take players
  // 2 to 9 and then 0, and the cheer lands on 1.
  for (int i = 0; i < 9; ++i)
    audio().PlaySound(SoundEffect::kButton, false);
  const int yeah = audio().PlaySound(SoundEffect::kYeah, false);
  ASSERT_EQ(yeah, again);
  audio().StopSound(again);
  EXPECT_FALSE(Sound(yeah).IsPlaying());  // the cheer now on that player is the one stopped
  EXPECT_TRUE(Sound((again + 1) % 10).IsPlaying());
}

TEST_F(AudioTest, StopAllSoundsIgnoresTheSoundSwitch) {
  for (int i = 0; i < 4; ++i)
    audio().PlaySound(SoundEffect::kTickCombo, true);
  // The switch only gates later calls; loops already running go on.
  audio().SetSoundEnabled(false);
  audio().StopSound(2);
  EXPECT_TRUE(Sound(2).IsPlaying());  // StopSound obeys the switch
  audio().StopAllSounds();
  for (int i = 0; i < AudioManager::kMaxSoundEffectInPool; ++i)
    EXPECT_FALSE(Sound(i).IsPlaying());
}

TEST_F(AudioTest, MusicFadesInAndOutWithTheSwitchDuringAMatch) {
  audio().PlayMusic();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_LE(Music().volume(), 0.02f);  // from silence, one frame's step in
  EXPECT_EQ(Music().clip(),
            pool().MusicTrackRef(static_cast<int>(quor::ThemeMusicTrack::kRainbows)));
  // The volume climbs by about 1 per second, so half a second gives 0.5, and the tolerance allows
  // for a few frames.
  Seconds(0.5f);
  EXPECT_NEAR(Music().volume(), 0.5f, 0.05f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(Music().volume(), 1.0f);

  // Switched off in the pause panel: falls for about 0.9 s, then stops.
  audio().SetMusicEnabled(false);
  Seconds(0.8f);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_NEAR(Music().volume(), 0.2f, 0.05f);
  // After 0.95 s a straight fall would still leave about 0.05; exactly 0 shows that the end of the
  // fade cuts off the remainder.
  Seconds(0.15f);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_FLOAT_EQ(Music().volume(), 0.0f);
  // The manager's flag records the request for music, not the state of the source, which is what
  // lets the switch restart the track.
  EXPECT_TRUE(audio().MusicIsPlaying());  // the match still wants music

  // On again: the track starts over from silence.
  audio().SetMusicEnabled(true);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_NEAR(Music().Position(), 0.0, 1e-9);
  EXPECT_LE(Music().volume(), 0.02f);
  Seconds(1.05f);
  EXPECT_FLOAT_EQ(Music().volume(), 1.0f);

  audio().StopMusic();
  Seconds(1.0f);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_FALSE(audio().MusicIsPlaying());
}

TEST_F(AudioTest, SwitchingMusicBackOnWhileItFadesOutBringsItBack) {
  audio().PlayMusic();
  Seconds(1.1f);
  audio().SetMusicEnabled(false);
  // About 0.7 of the volume is left here, so the source is still playing when the switch returns.
  Seconds(0.3f);
  audio().SetMusicEnabled(true);
  Seconds(1.5f);
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
}

TEST_F(AudioTest, MusicOffAtTheStartThenOnDuringTheMatch) {
  audio().SetMusicEnabled(false);
  audio().PlayMusic();
  Seconds(0.5f);
  EXPECT_FALSE(Music().IsPlaying());
  // With the switch off, PlayMusic only records the request; the source first starts when the
  // switch comes on.
  EXPECT_EQ(Music().PlayCount(), 0);
  audio().SetMusicEnabled(true);
  EXPECT_TRUE(Music().IsPlaying());
  Seconds(0.5f);
  EXPECT_NEAR(Music().volume(), 0.5f, 0.05f);
}

// Without a PlayMusic call there is no request for the switch to resume.
TEST_F(AudioTest, MusicSwitchInTheMenuChangesNothingAudible) {
  audio().SetMusicEnabled(false);
  audio().SetMusicEnabled(true);
  Seconds(0.5f);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_EQ(Music().PlayCount(), 0);
}

TEST_F(AudioTest, VibrationFollowsItsSwitch) {
  engine::HeadlessDevice device;
  engine_.set_device(&device);
  audio().SetVibrationEnabled(false);
  audio().Vibrate();
  EXPECT_EQ(device.vibrations, 0);
  audio().SetVibrationEnabled(true);
  audio().Vibrate();
  EXPECT_EQ(device.vibrations, 1);
  // The device lives on this test's stack while the engine belongs to the fixture and outlives it,
  // so the pointer is cleared first.
  engine_.set_device(nullptr);
}

TEST_F(AudioTest, AThemeChangeIsHeardFromTheNextSoundAndTheNextMatch) {
  audio().PlayMusic();
  audio().StopMusic();
  // Lets the fade-out finish, so the later PlayMusic starts from a stopped source.
  Seconds(1.5f);
  themes().ThemeInfo(quor::ToIndex(quor::ThemeType::kHalloween))->SetLocked(false);
  ASSERT_TRUE(themes().EnableTheme(quor::ThemeType::kHalloween));
  const int id = audio().PlaySound(SoundEffect::kBalloonDeath, false);
  EXPECT_EQ(Sound(id).clip(), Clip(ThemeSoundEffect::kHalloweenBalloonDeath));
  // The track is picked from the current theme when PlayMusic is called.
  audio().PlayMusic();
  EXPECT_EQ(Music().clip(),
            pool().MusicTrackRef(static_cast<int>(quor::ThemeMusicTrack::kOneEyedMaestro)));
}

}  // namespace

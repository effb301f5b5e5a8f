// The game's mix as the player hears it, from OpenAL Soft's wave-file output:
// the match music after its fade-in, a balloon's pop at every depth, and the
// record's cheer, each measured in loudness (LUFS) the way the bake measures
// its clips. Prints the table and keeps the recording beside the test program.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/flow/game_manager.h"
#include "game/pool/pool_manager.h"
#include "game_window.h"
#include "loudness.h"
#include "wave_file.h"

namespace engine {
namespace {

using quor::BalloonSize;

// Where a pop must sit over the music at the farthest depth, and the cheer.
constexpr double kPopOverMusicDb = 5.0;
constexpr double kCheerOverMusicDb = 8.0;

class GameMix : public GameWindowTest {
 protected:
  void SetUp() override {
    wav_ = UseWaveOutput(std::filesystem::current_path() / "game_sound", "mix.wav");
    sound_ = true;
    follow_focus_ = false;
    GameWindowTest::SetUp();
  }

  void RunSeconds(double seconds) {
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(seconds));
    while (std::chrono::steady_clock::now() < until)
      Frames();
  }
  // A pooled balloon of depth `tier`, launched standing still.
  BalloonScript& LaunchStill(int tier) {
    int slot = -1;
    EXPECT_NE(PoolManager::instance->ExtractBalloon(slot), nullptr);
    BalloonScript& balloon = *PoolManager::instance->BalloonRef(slot);
    balloon.Create(slot, quor::BalloonType::kSpheric, static_cast<BalloonSize>(tier),
                   quor::BalloonAction::kRegular, 1, 3, 0, 0, 0.0f, nullptr);
    Frames();
    return balloon;
  }
  // Samples written so far (interleaved).
  size_t Written() const { return ReadWave(wav_).samples.size(); }

  std::filesystem::path wav_;
};

std::vector<float> ToFloat(const WaveSamples& wave, size_t from, size_t to) {
  std::vector<float> out;
  to = std::min(to, wave.samples.size());
  from -= from % 2;
  for (size_t i = from; i < to; ++i)
    out.push_back(static_cast<float>(wave.samples[i]) / 32768.0f);
  if (out.size() % 2) out.pop_back();
  return out;
}

// The loudness of one sound in a stretch of the recording, trimmed to where
// it sounds (above -60 dB of its peak), as the bake trims a clip's tail.
double SoundLoudness(const WaveSamples& wave, size_t from, size_t to) {
  std::vector<float> s = ToFloat(wave, from, to);
  float peak = 0.0f;
  for (float v : s)
    peak = std::max(peak, std::fabs(v));
  const float floor = peak * 0.001f;
  size_t first = 0, last = s.size();
  while (first < last && std::fabs(s[first]) < floor)
    ++first;
  while (last > first && std::fabs(s[last - 1]) < floor)
    --last;
  first -= first % 2;
  last += last % 2;
  return audio::IntegratedLoudnessInterleaved(
      std::span<const float>(s).subspan(first, std::min(last, s.size()) - first), 2, wave.rate);
}

TEST_F(GameMix, PopsAndTheCheerSitClearlyOverTheMusicAtEveryDepth) {
  ASSERT_TRUE(backend_->sound_available()) << "OpenAL Soft's wave output did not open";
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (GameManager::instance->state() != GameManager::State::kMenu &&
         std::chrono::steady_clock::now() < give_up)
    Frames();
  ASSERT_EQ(GameManager::instance->state(), GameManager::State::kMenu);
  AudioManager& audio = *AudioManager::instance;
  audio.SetSoundEnabled(true);
  audio.SetMusicEnabled(true);
  RunSeconds(0.8);  // the menu's own slide-in sound dies away

  // The match music, at full volume after its fade-in.
  audio.PlayMusic();
  RunSeconds(1.5);
  const size_t music_from = Written();
  RunSeconds(4.0);
  const size_t music_to = Written();
  // For the ear and the spectrogram: a far and a near pop over the music.
  const double over_music_at = static_cast<double>(Written()) / 2.0 / 44100.0;
  for (const int tier : {0, BalloonScript::kDepthTiers - 1}) {
    LaunchStill(tier).OnBalloonTapped();
    RunSeconds(1.0);
  }
  std::printf("a far and a near pop over the music from %.1f s of the recording\n", over_music_at);
  audio.StopMusic();
  RunSeconds(1.5);

  // A pop at every depth, on its own, as a tapped balloon plays it.
  struct Stretch {
    size_t from, to;
  };
  std::vector<Stretch> pops;
  for (int tier = 0; tier < BalloonScript::kDepthTiers; ++tier) {
    BalloonScript& balloon = LaunchStill(tier);
    const size_t from = Written();
    balloon.OnBalloonTapped();
    RunSeconds(0.6);
    pops.push_back({from, Written()});
  }
  // The results panel's cheer.
  const size_t cheer_from = Written();
  audio.PlaySound(quor::SoundEffect::kYeah, false);
  RunSeconds(1.3);
  const size_t cheer_to = Written();
  backend_.reset();  // closes the sound device, which finishes the file

  const WaveSamples wave = ReadWave(wav_);
  ASSERT_EQ(wave.channels, 2);
  std::printf("wave output: %s\n", wav_.c_str());
  const std::vector<float> music_samples = ToFloat(wave, music_from, music_to);
  const double music = audio::IntegratedLoudnessInterleaved(music_samples, 2, wave.rate);
  std::printf("%-22s %8s %10s\n", "recorded", "LUFS", "vs music");
  std::printf("%-22s %8.1f %10s\n", "music", music, "");
  ASSERT_TRUE(std::isfinite(music)) << "no music in the recording";
  for (int tier = 0; tier < BalloonScript::kDepthTiers; ++tier) {
    const double pop = SoundLoudness(wave, pops[tier].from, pops[tier].to);
    std::printf("pop, tier %d (vol %.2f) %8.1f %+10.1f\n", tier, BalloonScript::kVolumeTable[tier],
                pop, pop - music);
    EXPECT_GT(pop - music, kPopOverMusicDb) << "tier " << tier;
  }
  const double cheer = SoundLoudness(wave, cheer_from, cheer_to);
  std::printf("%-22s %8.1f %+10.1f\n", "cheer", cheer, cheer - music);
  EXPECT_GT(cheer - music, kCheerOverMusicDb);
}

}  // namespace
}  // namespace engine

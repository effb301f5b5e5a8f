// Plays a tone through OpenAL Soft's wave-file output and reads the file the
// device wrote: what a player would hear, as samples.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/audio/openal/openal_audio.h"
#include "platform/core/log.h"
#include "platform/resources/audio_clip.h"
#include "wave_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

AudioClip Tone(float hz, float seconds, int rate, int channels = 1) {
  AudioClip clip;
  clip.name = "tone";
  clip.channels = channels;
  clip.sample_rate = rate;
  clip.samples.resize(static_cast<size_t>(seconds * static_cast<float>(rate)) *
                      static_cast<size_t>(channels));
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    const float t =
        static_cast<float>(i / static_cast<size_t>(channels)) / static_cast<float>(rate);
    clip.samples[i] =
        static_cast<int16_t>(12000.0f * std::sin(2.0f * std::numbers::pi_v<float> * hz * t));
  }
  return clip;
}

// Each test runs in its own process under ctest: OpenAL Soft reads its
// configuration once, at the first call.
TEST(DesktopAudio, ToneReachesTheWaveFileOutput) {
  const fs::path wav = UseWaveOutput(fs::current_path() / "desktop_audio", "tone.wav");
  OpenAlAudioDevice device;
  ASSERT_TRUE(device.Open()) << "OpenAL Soft's wave output did not open";
  const AudioClip tone = Tone(440.0f, 0.4f, 22050);  // any rate: the device resamples
  std::unique_ptr<AudioVoice> voice = device.CreateVoice();
  voice->Play(&tone, 0.8f, false);
  EXPECT_TRUE(voice->IsPlaying());
  // Played again, the clip is not uploaded a second time.
  voice->Play(&tone, 0.8f, false);
  EXPECT_EQ(device.UploadedClips(), 1u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (voice->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    EXPECT_LE(voice->Position(), 0.41);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(voice->IsPlaying()) << "a clip that does not loop ends by itself";

  // A clip the device cannot take stays silent and says so.
  LogCapture log;
  AudioClip three = Tone(440.0f, 0.1f, 22050, 1);
  three.channels = 3;
  voice->Play(&three, 1.0f, false);
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_TRUE(log.Contains("ERROR: the sound device refused the clip"));

  // A looping voice outlives the device: it goes quiet, and nothing breaks.
  voice->Play(&tone, 1.0f, true);
  device.Close();  // finishes the file
  EXPECT_FALSE(voice->IsPlaying());
  voice->Play(&tone, 1.0f, false);
  voice->SetVolume(0.5f);
  EXPECT_EQ(voice->Position(), 0.0);
  voice.reset();

  const WaveSamples out = ReadWave(wav);
  std::printf("wave output: %s\n", wav.c_str());
  ASSERT_EQ(out.channels, 2);
  ASSERT_FALSE(out.samples.empty());
  EXPECT_GT(out.Peak(), 3000) << "the tone is missing from the output";
  EXPECT_GT(out.Rms(), 300.0);
}

// Root mean square of interleaved samples [from, to).
double WindowRms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double energy = 0.0;
  for (size_t i = from; i < to; ++i)
    energy += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(energy / static_cast<double>(to - from)) : 0.0;
}

// The Day theme's music streams: the device decodes it piece by piece as the
// frames go by, and what reaches the output is the clip itself, as loud as a
// whole decode of it, with no gap where a piece was queued.
TEST(DesktopAudio, StreamedMusicReachesTheOutputWithoutGaps) {
  const fs::path wav = UseWaveOutput(fs::current_path() / "desktop_audio", "music.wav");
  std::ifstream in(BRIMBLOW_BUNDLE_DIR "/Audio/music/Rainbows_Loop_2.ogg", std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_FALSE(bytes.empty());
  const auto music = LoadOggVorbis(bytes, "music");
  const auto whole = DecodeOggVorbis(bytes, "music");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(whole, nullptr);
  ASSERT_TRUE(music->Streamed());

  OpenAlAudioDevice device;
  ASSERT_TRUE(device.Open()) << "OpenAL Soft's wave output did not open";
  std::unique_ptr<AudioVoice> voice = device.CreateVoice();
  // The same voice first plays a whole clip, then streams.
  const AudioClip tone = Tone(440.0f, 0.05f, 44100, 2);
  voice->Play(&tone, 0.0f, false);
  voice->Play(music.get(), 1.0f, true);
  double last = 0.0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1800);
  while (std::chrono::steady_clock::now() < end) {
    device.Update();  // once a frame, as the backends do
    EXPECT_TRUE(voice->IsPlaying());
    const double at = voice->Position();
    EXPECT_GE(at, last) << "the position runs on";
    last = at;
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  EXPECT_GT(last, 1.0);
  EXPECT_EQ(device.UploadedClips(), 1u) << "a streamed clip is never uploaded whole";
  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());
  device.Close();

  const WaveSamples out = ReadWave(wav);
  ASSERT_EQ(out.channels, 2);
  ASSERT_EQ(out.rate, whole->sample_rate);
  size_t start = 0;
  while (start < out.samples.size() && std::abs(out.samples[start]) < 64)
    ++start;
  start -= start % 2;
  const size_t window = static_cast<size_t>(out.rate / 20) * 2;  // 50 ms, both channels
  int compared = 0;
  for (size_t at = 0; start + at + window <= out.samples.size() && at + window < 1500 * 88;
       at += window) {
    const double want = WindowRms(whole->samples, at, at + window);
    if (want < 300.0) continue;  // too quiet to judge
    const double got = WindowRms(out.samples, start + at, start + at + window);
    EXPECT_GT(got, 0.5 * want) << "a gap at " << at / 2 / out.rate << " s";
    EXPECT_LT(got, 1.5 * want) << "at " << at / 2 / out.rate << " s";
    ++compared;
  }
  EXPECT_GT(compared, 15);
}

TEST(DesktopAudio, MissingDeviceLeavesTheGameSilentWithOneLogLine) {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  setenv("ALSOFT_CONF", "/nonexistent/alsoft.conf", 1);
  LogCapture log;
  OpenAlAudioDevice device;
  if (device.Open()) GTEST_SKIP() << "a sound device opened anyway (run through ctest)";
  EXPECT_FALSE(device.Available());
  EXPECT_EQ(log.Count("WARNING: no sound device: the game runs silent"), 1);
  const AudioClip tone = Tone(440.0f, 0.5f, 44100);
  std::unique_ptr<AudioVoice> voice = device.CreateVoice();
  voice->Play(&tone, 1.0f, true);
  EXPECT_FALSE(voice->IsPlaying());
  voice->Stop();
  EXPECT_EQ(device.UploadedClips(), 0u);
}

}  // namespace
}  // namespace engine

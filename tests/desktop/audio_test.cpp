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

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

namespace engine {
namespace {

namespace fs = std::filesystem;

// Interleaved 16-bit samples of the "data" chunk of a PCM WAV file.
std::vector<int16_t> ReadWavSamples(const fs::path& path, int& channels) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples;
  // Stays 0 unless a format chunk is found, so the caller can tell a file without one from a mono
  // or stereo file.
  channels = 0;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return samples;
  size_t pos = 12;
  int bits = 0;
  // Walks the chunks after the 12-byte RIFF header. Each starts with a 4-byte name and a 4-byte
  // size, and memcpy reads the numbers because a chunk body need not be aligned for them.
  while (pos + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, &bytes[pos + 4], 4);
    const char* id = &bytes[pos];
    const size_t body = pos + 8;
    // The channel count sits 2 bytes into the format chunk and the bits per sample 14 bytes in.
    // This chunk must come before the data, which is accepted only once 16 bits have been seen.
    if (std::memcmp(id, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
      uint16_t ch = 0, b = 0;
      std::memcpy(&ch, &bytes[body + 2], 2);
      std::memcpy(&b, &bytes[body + 14], 2);
      channels = ch;
      bits = b;
    } else if (std::memcmp(id, "data", 4) == 0 && bits == 16) {
      // A device still writing leaves the size unset: read to the end.
      const size_t end = (size == 0 || body + size > bytes.size()) ? bytes.size() : body + size;
      // Halving rounds down, so an odd last byte is dropped.
      samples.resize((end - body) / 2);
      std::memcpy(samples.data(), &bytes[body], samples.size() * 2);
      return samples;
    }
    // Chunks are padded to an even length: a body of 5 bytes occupies 6, and without the extra one
    // the next name would be read one byte early.
    pos = body + size + (size & 1);
  }
  return samples;
}

// A mono sine with a peak of 12000, a little over a third of the 16-bit range. At 22050 Hz, 0.4 s
// gives 8820 samples.
std::vector<int16_t> Tone(float hz, float seconds, int rate) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    s[i] = static_cast<int16_t>(12000.0f * std::sin(2.0f * std::numbers::pi_v<float> * hz * t));
  }
  return s;
}

// Each test runs in its own process under ctest: OpenAL Soft reads its
// configuration once, at the first call.
TEST(DesktopAudio, ToneReachesTheWaveFileOutput) {
  const fs::path dir = fs::current_path() / "desktop_audio";
  fs::create_directories(dir);
  const fs::path wav = dir / "tone.wav";
  const fs::path conf = dir / "alsoft.conf";
  // A file left by an earlier run could otherwise pass the checks below.
  fs::remove(wav);
  // The temporary stream closes at the end of this statement, so the configuration is complete on
  // disk before OpenAL Soft reads it.
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                         "frequency = 44100\n[wave]\nfile = "
                      << wav.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);

  OpenAlDevice device;
  ASSERT_TRUE(device.Open()) << "OpenAL Soft's wave output did not open";
  SoundBuffer clip;
  const std::vector<int16_t> tone = Tone(440.0f, 0.4f, 22050);  // any rate: the device resamples
  ASSERT_TRUE(clip.Load(tone, 1, 22050));
  EXPECT_NEAR(clip.LengthSeconds(), 0.4f, 0.001f);
  SoundVoice player;
  player.SetClip(&clip);
  player.SetVolume(0.8f);
  player.Play();
  EXPECT_TRUE(player.IsPlaying());
  // The deadline turns a voice that never ends into a failed check instead of a hang.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (player.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(player.IsPlaying()) << "a clip that does not loop ends by itself";
  // Lets the voice drop the clip while the device is still open.
  player.SetClip(nullptr);
  device.Close();  // finishes the file

  int channels = 0;
  const std::vector<int16_t> samples = ReadWavSamples(wav, channels);
  std::printf("wave output: %s\n", wav.c_str());
  // The tone was mono, but the configuration asks the device for stereo output.
  ASSERT_EQ(channels, 2);
  double energy = 0;
  int peak = 0;
  for (int16_t s : samples) {
    energy += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  }
  ASSERT_FALSE(samples.empty());
  const double rms = std::sqrt(energy / static_cast<double>(samples.size()));
  // The tone peaks at 12000 and plays at volume 0.8, so about 9600 before any mixing. The limits
  // sit well below that, leaving room for panning gains and for silence written around the tone,
  // which lowers the RMS.
  EXPECT_GT(peak, 3000) << "the tone is missing from the output";
  EXPECT_GT(rms, 300.0);
}

// With no driver to open, loading reports failure and nothing plays, yet the clip still knows its
// length and the voice keeps its settings, so callers that read them back need no special case.
TEST(DesktopAudio, MissingDeviceLeavesPlayersSilentButWorking) {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  setenv("ALSOFT_CONF", "/nonexistent/alsoft.conf", 1);
  OpenAlDevice device;
  if (device.Open()) GTEST_SKIP() << "a sound device opened anyway (run through ctest)";
  EXPECT_FALSE(device.Available());
  SoundBuffer clip;
  const std::vector<int16_t> tone = Tone(440.0f, 0.5f, 44100);
  EXPECT_FALSE(clip.Load(tone, 1, 44100));
  EXPECT_NEAR(clip.LengthSeconds(), 0.5f, 0.001f);
  SoundVoice player;
  player.SetClip(&clip);
  player.SetVolume(2.0f);
  player.SetLoop(true);
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  // The volume of 2 set above is clamped to 1.
  EXPECT_FLOAT_EQ(player.Volume(), 1.0f);
  EXPECT_TRUE(player.Loop());
  player.Stop();
}

// Each call spoils one argument: three channels, a rate of zero, then no samples. None of them may
// leave the clip valid.
TEST(DesktopAudio, ClipRejectsBadChannelCounts) {
  SoundBuffer clip;
  const std::vector<int16_t> samples(100, 0);
  EXPECT_FALSE(clip.Load(samples, 3, 44100));
  EXPECT_FALSE(clip.Load(samples, 1, 0));
  EXPECT_FALSE(clip.Load({}, 1, 44100));
  EXPECT_FALSE(clip.Valid());
}

}  // namespace
}  // namespace engine

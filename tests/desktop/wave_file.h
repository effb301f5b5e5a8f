// OpenAL Soft's wave-file output for the desktop tests: what the game plays
// lands in a WAV file, read back as samples.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine {

// Points OpenAL Soft at a wave file in `dir` (stereo, 16-bit, 44.1 kHz) and
// returns its path. OpenAL reads its configuration once per process, so call
// it before the first device opens.
inline std::filesystem::path UseWaveOutput(const std::filesystem::path& dir, const char* file) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path wav = dir / file;
  const std::filesystem::path conf = dir / (std::string(file) + ".conf");
  std::filesystem::remove(wav);
  std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                         "frequency = 44100\n[wave]\nfile = "
                      << wav.string() << "\n";
  setenv("ALSOFT_CONF", conf.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  return wav;
}

struct WaveSamples {
  int channels = 0;
  int rate = 0;
  std::vector<int16_t> samples;  // interleaved

  int Peak(size_t from = 0, size_t to = SIZE_MAX) const {
    int peak = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i)
      peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
  }
  double Rms() const {
    double energy = 0;
    for (int16_t s : samples)
      energy += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(samples.size()));
  }
};

// The "data" chunk of a 16-bit PCM WAV file (a file still being written, its
// size unset, is read to its end).
inline WaveSamples ReadWave(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  WaveSamples out;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
  size_t pos = 12;
  int bits = 0;
  while (pos + 8 <= bytes.size()) {
    uint32_t size = 0;
    std::memcpy(&size, &bytes[pos + 4], 4);
    const char* id = &bytes[pos];
    const size_t body = pos + 8;
    if (std::memcmp(id, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
      uint16_t ch = 0, b = 0;
      uint32_t rate = 0;
      std::memcpy(&ch, &bytes[body + 2], 2);
      std::memcpy(&rate, &bytes[body + 4], 4);
      std::memcpy(&b, &bytes[body + 14], 2);
      out.channels = ch;
      out.rate = static_cast<int>(rate);
      bits = b;
    } else if (std::memcmp(id, "data", 4) == 0 && bits == 16) {
      const size_t end = (size == 0 || body + size > bytes.size()) ? bytes.size() : body + size;
      out.samples.resize((end - body) / 2);
      std::memcpy(out.samples.data(), &bytes[body], out.samples.size() * 2);
      return out;
    }
    pos = body + size + (size & 1);
  }
  return out;
}

}  // namespace engine

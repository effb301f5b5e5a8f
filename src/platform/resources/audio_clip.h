// A sound or music clip decoded to 16-bit PCM, interleaved by channel.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Longest clip accepted (a music loop is at most a minute and a half).
inline constexpr double kMaxClipSeconds = 600.0;

struct AudioClip {
  std::string name;
  int channels = 0;
  int sample_rate = 0;
  std::vector<std::int16_t> samples;  // frames * channels values

  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double LengthSeconds() const {
    return sample_rate > 0 ? static_cast<double>(Frames()) / sample_rate : 0.0;
  }
};

// Decodes an Ogg Vorbis file held in memory. Every Ogg page's checksum is
// verified first, so a damaged file is refused before the decoder sees it.
// Logs one "ERROR: " line naming `name` and returns nullptr when the data is
// not a usable clip (1 or 2 channels, 8..192 kHz, at most kMaxClipSeconds).
std::shared_ptr<AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes,
                                           const std::string& name);

// True when `bytes` is a sequence of whole Ogg pages with correct checksums.
bool OggPagesIntact(std::span<const std::uint8_t> bytes);

}  // namespace engine

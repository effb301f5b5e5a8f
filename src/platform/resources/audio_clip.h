// A sound or music clip: short clips decoded to 16-bit PCM, interleaved by
// channel; long ones (music) kept as their compressed Ogg Vorbis file and
// decoded piece by piece while they play (AudioStream), so a music loop costs
// its file's size in memory and no decoding at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct stb_vorbis;

namespace engine {

// Longest clip accepted (a music loop is at most a minute and a half).
inline constexpr double kMaxClipSeconds = 600.0;
// Clips at least this long stay compressed and stream as they play.
inline constexpr double kStreamFromSeconds = 8.0;

struct AudioClip {
  std::string name;
  int channels = 0;
  int sample_rate = 0;
  std::vector<std::int16_t> samples;  // frames * channels values; empty when streamed
  // A streamed clip's Ogg Vorbis file (checked as LoadOggVorbis describes),
  // its length in frames and the decoder memory it needs.
  std::vector<std::uint8_t> encoded;
  size_t encoded_frames = 0;
  size_t decoder_bytes = 0;

  bool Streamed() const { return !encoded.empty(); }
  size_t Frames() const {
    if (Streamed()) return encoded_frames;
    return channels > 0 ? samples.size() / channels : 0;
  }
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

// As DecodeOggVorbis, but a clip of `stream_from_seconds` or more (by the
// stream's own length, which must be plausible for the file's size) is not
// decoded: it keeps its file for an AudioStream. Its pages and headers are
// checked as for a decoded clip; a fault further into the stream ends the
// stream there when it plays.
std::shared_ptr<AudioClip> LoadOggVorbis(std::span<const std::uint8_t> bytes,
                                         const std::string& name,
                                         double stream_from_seconds = kStreamFromSeconds);

// LoadOggVorbis without the log line, for a worker thread (the log is the
// main thread's); thread-safe.
std::shared_ptr<AudioClip> LoadOggVorbisQuietly(std::span<const std::uint8_t> bytes,
                                                const std::string& name);

// True when `bytes` is a sequence of whole Ogg pages with correct checksums.
bool OggPagesIntact(std::span<const std::uint8_t> bytes);

// Decodes a streamed clip in pieces, for a sound device to queue. The clip
// must outlive the stream.
class AudioStream {
 public:
  explicit AudioStream(const AudioClip& clip);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  bool ok() const { return vorbis_ != nullptr; }
  // Writes up to `frames` frames of interleaved 16-bit samples to `out` and
  // returns how many; past the end it carries on from the start when `loop`
  // is set, else returns what was left (0 once at the end, or on a damaged
  // stream).
  size_t Read(std::int16_t* out, size_t frames, bool loop);

 private:
  const AudioClip* clip_;
  std::vector<char> arena_;
  ::stb_vorbis* vorbis_ = nullptr;
};

}  // namespace engine

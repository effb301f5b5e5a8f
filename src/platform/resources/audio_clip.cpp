#include "platform/resources/audio_clip.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/resources/resource_log.h"

// The stb_vorbis decoder, compiled in this one file.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#define STB_VORBIS_NO_STDIO
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

// The Ogg checksum: CRC-32 with polynomial 0x04c11db7, no reflection, zero
// initial value, computed with the page's checksum field set to zero.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k)
        r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
      t[i] = r;
    }
    return t;
  }();
  return table;
}

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Packet `wanted` (0 the first) of the stream, reassembled from its pages'
// segments (the pages are known to be whole). Empty when the stream has
// fewer packets.
std::vector<std::uint8_t> NthPacket(std::span<const std::uint8_t> bytes, int wanted) {
  std::vector<std::uint8_t> packet;
  int index = 0;
  size_t pos = 0;
  while (pos + 27 <= bytes.size()) {
    const std::uint8_t* page = bytes.data() + pos;
    const size_t segments = page[26];
    size_t body = pos + 27 + segments;
    for (size_t i = 0; i < segments; ++i) {
      const size_t lace = page[27 + i];
      if (body + lace > bytes.size()) return {};
      if (index == wanted)
        packet.insert(packet.end(), bytes.begin() + body, bytes.begin() + body + lace);
      body += lace;
      if (lace < 255) {
        if (index == wanted) return packet;
        ++index;
      }
    }
    pos = body;
  }
  return {};
}

// The comment header ("\x03vorbis", vendor, comments) holds 32-bit lengths the
// decoder trusts; a forged one makes it write far past its buffers. Every
// length must fit in the packet.
bool CommentHeaderSane(std::span<const std::uint8_t> bytes) {
  const std::vector<std::uint8_t> p = NthPacket(bytes, 1);
  size_t at = 7;
  if (p.size() < at || p[0] != 3 || std::memcmp(p.data() + 1, "vorbis", 6) != 0) return false;
  auto take_length = [&](std::uint32_t& out) {
    if (p.size() - at < 4) return false;
    out = ReadLe32(p.data() + at);
    at += 4;
    return true;
  };
  std::uint32_t vendor = 0, count = 0;
  if (!take_length(vendor) || vendor > p.size() - at) return false;
  at += vendor;
  if (!take_length(count) || count > (p.size() - at) / 4) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t len = 0;
    if (!take_length(len) || len > p.size() - at) return false;
    at += len;
  }
  return at < p.size() && (p[at] & 1) != 0;  // the framing bit
}

// The decoder's floats as 16-bit samples; NaN becomes silence. Converted
// here: the decoder's own 16-bit path overflows on the huge values a damaged
// stream can produce.
void ToInt16(const float* in, size_t values, std::int16_t* out) {
  for (size_t i = 0; i < values; ++i) {
    const float v = in[i];
    const float clamped = v >= 1.0f ? 1.0f : (v <= -1.0f ? -1.0f : (v == v ? v : 0.0f));
    out[i] = static_cast<std::int16_t>(clamped * 32767.0f + (clamped >= 0.0f ? 0.5f : -0.5f));
  }
}

// Opens the decoder in an arena we own: a failed open inside stb_vorbis can
// leave its set-up memory unreleased, and with the arena nothing escapes.
// Starts small and grows while the decoder reports it ran out of room.
stb_vorbis* OpenInArena(std::span<const std::uint8_t> bytes, std::vector<char>& arena) {
  for (size_t arena_bytes = 256 * 1024; arena_bytes <= 16 * 1024 * 1024; arena_bytes *= 4) {
    arena.assign(arena_bytes, 0);
    stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
    int error = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc);
    if (vorbis != nullptr || error != VORBIS_outofmem) return vorbis;
  }
  return nullptr;
}

// Decodes, or keeps a clip of `stream_from_seconds` or more compressed
// (never when that is negative).
std::shared_ptr<AudioClip> Load(std::span<const std::uint8_t> bytes, const std::string& name,
                                double stream_from_seconds, bool log);

// The decoder raises a codebook's size to the power of its dimension count
// and converts the float to int: a count of 0 or in the thousands makes that
// infinite. Every codebook of the setup header (the third packet) starts
// with the 24-bit pattern 0x564342 followed by its 16-bit dimension count,
// read least significant bit first; any such pattern followed by a count
// outside 1..kMaxCodebookDimensions refuses the clip. The pattern can also
// occur by chance inside a codebook (about once in 2^24 bits, a few clips
// in a thousand): the asset tests load every clip we bake, so such a clip
// shows at build time. Our encoder's codebooks have 1, 2, 4 or 8 dimensions.
constexpr std::uint32_t kMaxCodebookDimensions = 16;

bool CodebooksHaveDimensions(std::span<const std::uint8_t> bytes) {
  const std::vector<std::uint8_t> p = NthPacket(bytes, 2);
  const auto bit = [&](std::size_t at) { return (p[at >> 3] >> (at & 7)) & 1u; };
  const auto bits = [&](std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i)
      v |= static_cast<std::uint32_t>(bit(at + static_cast<std::size_t>(i))) << i;
    return v;
  };
  const std::size_t total = p.size() * 8;
  for (std::size_t at = 0; at + 40 <= total; ++at) {
    if (bits(at, 24) != 0x564342u) continue;
    const std::uint32_t dimensions = bits(at + 24, 16);
    if (dimensions == 0 || dimensions > kMaxCodebookDimensions) return false;
  }
  return true;
}

}  // namespace

bool OggPagesIntact(std::span<const std::uint8_t> bytes) {
  constexpr size_t kHeader = 27;
  const auto& table = CrcTable();
  size_t pos = 0;
  if (bytes.empty()) return false;
  while (pos < bytes.size()) {
    const size_t left = bytes.size() - pos;
    const std::uint8_t* page = bytes.data() + pos;
    if (left < kHeader || std::memcmp(page, "OggS", 4) != 0 || page[4] != 0) return false;
    const size_t segments = page[26];
    if (left < kHeader + segments) return false;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i)
      body += page[kHeader + i];
    const size_t page_size = kHeader + segments + body;
    if (left < page_size) return false;
    std::uint32_t crc = 0;
    for (size_t i = 0; i < page_size; ++i) {
      const std::uint8_t b = (i >= 22 && i < 26) ? 0 : page[i];
      crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xff];
    }
    if (crc != ReadLe32(page + 22)) return false;
    pos += page_size;
  }
  return true;
}

std::shared_ptr<AudioClip> DecodeOggVorbis(std::span<const std::uint8_t> bytes,
                                           const std::string& name) {
  return Load(bytes, name, -1.0, true);
}

std::shared_ptr<AudioClip> LoadOggVorbis(std::span<const std::uint8_t> bytes,
                                         const std::string& name, double stream_from_seconds) {
  return Load(bytes, name, std::max(stream_from_seconds, 0.0), true);
}

std::shared_ptr<AudioClip> LoadOggVorbisQuietly(std::span<const std::uint8_t> bytes,
                                                const std::string& name) {
  return Load(bytes, name, kStreamFromSeconds, false);
}

namespace {

std::shared_ptr<AudioClip> Load(std::span<const std::uint8_t> bytes, const std::string& name,
                                double stream_from_seconds, bool log) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    if (log) ResourceLog("ERROR: audio clip \"" + PrintableName(name) + "\": " + why);
    return nullptr;
  };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("file too large");
  if (!OggPagesIntact(bytes)) return fail("not an intact Ogg file");
  if (!CommentHeaderSane(bytes)) return fail("broken Vorbis comment header");
  if (!CodebooksHaveDimensions(bytes))
    return fail("a Vorbis codebook of too few or too many dimensions");

  std::vector<char> arena;
  stb_vorbis* vorbis = OpenInArena(bytes, arena);
  if (vorbis == nullptr) return fail("not a Vorbis stream");
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 8000 ||
      info.sample_rate > 192000) {
    stb_vorbis_close(vorbis);
    return fail("unsupported channel count or sample rate");
  }

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->channels = info.channels;
  clip->sample_rate = static_cast<int>(info.sample_rate);
  const size_t max_values =
      static_cast<size_t>(kMaxClipSeconds * info.sample_rate) * static_cast<size_t>(info.channels);
  const unsigned int total_frames = stb_vorbis_stream_length_in_samples(vorbis);
  // The length in the header is only a hint: trust it as far as the file's
  // size makes plausible.
  const size_t hinted = static_cast<size_t>(total_frames) * static_cast<size_t>(info.channels);
  const bool plausible = hinted <= max_values && hinted <= bytes.size() * 64;
  if (stream_from_seconds >= 0.0 && plausible && total_frames > 0 &&
      total_frames >= stream_from_seconds * info.sample_rate) {
    stb_vorbis_close(vorbis);
    clip->encoded.assign(bytes.begin(), bytes.end());
    clip->encoded_frames = total_frames;
    clip->decoder_bytes = arena.size();
    return clip;
  }
  if (plausible) clip->samples.reserve(hinted);

  std::array<float, 4096> chunk{};
  bool too_long = false;
  for (;;) {
    const int frames = stb_vorbis_get_samples_float_interleaved(vorbis, info.channels, chunk.data(),
                                                                static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    const size_t values = static_cast<size_t>(frames) * static_cast<size_t>(info.channels);
    if (clip->samples.size() + values > max_values) {
      too_long = true;
      break;
    }
    const size_t at = clip->samples.size();
    clip->samples.resize(at + values);
    ToInt16(chunk.data(), values, clip->samples.data() + at);
  }
  stb_vorbis_close(vorbis);
  if (too_long) return fail("clip too long");
  if (clip->samples.empty()) return fail("no audio in the stream");
  return clip;
}

}  // namespace

AudioStream::AudioStream(const AudioClip& clip) : clip_(&clip) {
  if (!clip.Streamed() || clip.decoder_bytes == 0) return;
  arena_.assign(clip.decoder_bytes, 0);
  stb_vorbis_alloc alloc{arena_.data(), static_cast<int>(arena_.size())};
  int error = 0;
  vorbis_ = stb_vorbis_open_memory(clip.encoded.data(), static_cast<int>(clip.encoded.size()),
                                   &error, &alloc);
}

AudioStream::~AudioStream() {
  if (vorbis_ != nullptr) stb_vorbis_close(vorbis_);
}

size_t AudioStream::Read(std::int16_t* out, size_t frames, bool loop) {
  if (vorbis_ == nullptr) return 0;
  const int channels = clip_->channels;
  std::array<float, 4096> chunk{};
  const size_t chunk_frames = chunk.size() / static_cast<size_t>(channels);
  size_t done = 0;
  bool restarted = false;  // a stream that yields nothing after a restart is empty
  while (done < frames) {
    const size_t want = std::min(frames - done, chunk_frames);
    const int got = stb_vorbis_get_samples_float_interleaved(
        vorbis_, channels, chunk.data(), static_cast<int>(want * static_cast<size_t>(channels)));
    if (got > 0) {
      ToInt16(chunk.data(), static_cast<size_t>(got) * static_cast<size_t>(channels),
              out + done * static_cast<size_t>(channels));
      done += static_cast<size_t>(got);
      restarted = false;
      continue;
    }
    if (!loop || restarted || stb_vorbis_seek_start(vorbis_) == 0) break;
    restarted = true;
  }
  return done;
}

}  // namespace engine

// Mutated inputs for every reader, from memory: a seeded generator flips bits,
// cuts, inserts, repeats and overwrites bytes of valid samples. Under the
// sanitizers of the debug build, any read past a buffer or undefined step
// fails the run; the tests check that each input gives either nothing and one
// "ERROR: " line, or a resource whose every part lies within its texture.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log_lines.h"
#include "platform/resources/audio_clip.h"
#include "platform/resources/color_gradient.h"
#include "platform/resources/font.h"
#include "platform/resources/material.h"
#include "platform/resources/sprite_atlas.h"
#include "platform/resources/texture_data.h"
#include "sample_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Rounds per reader; BRIMBLOW_FUZZ_SCALE=N runs N times as many, each batch
// from its own seed, for a deeper search by hand.
int Rounds(int n) {
  // Unset, zero, negative or non-numeric values all give n rounds, since atoi returns 0 for text
  // without a number and max lifts that to 1. With a scale of 3, 4000 rounds become 12000.
  const char* scale = std::getenv("BRIMBLOW_FUZZ_SCALE");
  return n * (scale != nullptr ? std::max(1, std::atoi(scale)) : 1);
}
// The product is taken before the exclusive or and wraps at 32 bits, which spreads a small scale
// over the whole seed. A scale of 1 thus keeps the number of rounds but tries other inputs than an
// unset variable does.
std::uint32_t Seed(std::uint32_t base) {
  const char* scale = std::getenv("BRIMBLOW_FUZZ_SCALE");
  return scale != nullptr ? base ^ static_cast<std::uint32_t>(std::atoi(scale)) * 2654435761u
                          : base;
}

// One generator feeds the whole run, so an input depends on the draws made before it. To reproduce
// a failing round, start from the same seed and replay the earlier rounds; an added or removed
// draw changes what follows. The distribution's algorithm is left to the standard library, so
// inputs may differ between platforms.
class Mutator {
 public:
  explicit Mutator(std::uint32_t seed) : rng_(seed) {}

  // Applies one to four steps to a copy, so the sample can be reused. The steps build on one
  // another and may leave the bytes as they were, for instance when a byte is overwritten with its
  // own value.
  Bytes Mutate(const Bytes& seed) {
    Bytes out = seed;
    const int steps = 1 + Below(4);
    for (int i = 0; i < steps; ++i)
      Step(out);
    return out;
  }
  // Gives 0 to n - 1, and n must be at least 1: an empty range is undefined for the distribution.
  // Step checks for empty input for this reason.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

 private:
  void Step(Bytes& b) {
    // Tokens meant to upset number and type handling: 1e308 fits a double but not a float, and the
    // twenty nines exceed a 64-bit integer.
    static const std::array<std::string, 10> kTokens = {
        "-1", "1e308", "99999999999999999999", "\"x\"", "null", "[]", "{}", "0.5", ",", "]"};
    // An index of an existing byte, or 0 when there is none, which is still a valid place to
    // insert.
    const size_t pos = b.empty() ? 0 : static_cast<size_t>(Below(static_cast<int>(b.size())));
    switch (Below(7)) {
      case 0:  // flip a bit
        if (!b.empty()) b[pos] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      case 1:  // cut the tail
        // Keeps the bytes before pos, so a draw of 0 leaves an empty input.
        b.resize(pos);
        break;
      case 2: {  // insert random bytes
        Bytes ins(static_cast<size_t>(1 + Below(8)));
        for (auto& v : ins)
          v = static_cast<std::uint8_t>(Below(256));
        b.insert(b.begin() + static_cast<long>(pos), ins.begin(), ins.end());
        break;
      }
      case 3:  // overwrite with an extreme byte
        if (!b.empty()) b[pos] = std::array<std::uint8_t, 4>{0x00, 0xff, 0x7f, 0x80}[Below(4)];
        break;
      case 4: {  // repeat a slice
        if (b.empty()) break;
        const size_t len = std::min(b.size() - pos, static_cast<size_t>(1 + Below(64)));
        // The slice is copied out first because a vector may not insert a range of its own
        // elements. Its target may also be the very end, hence the + 1 in the next draw.
        Bytes slice(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + len));
        const size_t at = static_cast<size_t>(Below(static_cast<int>(b.size()) + 1));
        b.insert(b.begin() + static_cast<long>(at), slice.begin(), slice.end());
        break;
      }
      case 5: {  // a JSON-ish token where a value might be
        const std::string& t =
            kTokens[static_cast<size_t>(Below(static_cast<int>(kTokens.size())))];
        b.insert(b.begin() + static_cast<long>(pos), t.begin(), t.end());
        break;
      }
      default:  // erase a few bytes
        // Removes 1 to 16 bytes, clamped to the end. On empty input both ends are the beginning,
        // and nothing is erased.
        b.erase(b.begin() + static_cast<long>(pos),
                b.begin() + static_cast<long>(std::min(b.size(), pos + 1 + Below(16))));
        break;
    }
  }

  std::mt19937 rng_;
};

// The view does not own the bytes, so the vector must outlive its use.
std::string_view AsText(const Bytes& b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Checks the one-line rule for a failed read, then clears the log.
void ExpectFailureReported(bool loaded, LogLines& log) {
  // A successful read may log what it likes; only a failed one is held to a single line. Searching
  // backwards from position 0 can match only at the start, so rfind serves as a prefix test.
  if (!loaded) {
    ASSERT_EQ(log.size(), 1u) << log.All();
    EXPECT_EQ(log.Line(0).rfind("ERROR: ", 0), 0u) << log.Line(0);
  }
  log.clear();
}

// A rect may touch the far edges and may be empty. In a texture 64 wide, x 60 with width 4 fits
// and width 5 does not. Callers that need a real area check the size themselves.
bool Inside(const engine::PixelRect& r, const engine::TextureData& t) {
  return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= t.width &&
         r.y + r.height <= t.height;
}

// Four bytes per pixel, all of one value. It replaces the image a JSON text refers to, so that
// only the JSON reader is under test.
std::shared_ptr<engine::TextureData> SolidTexture(int w, int h) {
  auto t = std::make_shared<engine::TextureData>();
  t->width = w;
  t->height = h;
  t->pixels.assign(static_cast<size_t>(w) * h * 4, 100);
  return t;
}

TEST(ResourcesFuzz, AtlasReader) {
  LogLines log;
  Mutator m(Seed(0xa71a5));
  const Bytes seed = samples::ToBytes(samples::AtlasJson());
  int loaded_count = 0;
  for (int i = 0; i < Rounds(4000); ++i) {
    const Bytes input = m.Mutate(seed);
    // The callback ignores the name it is asked for, so a damaged texture name still gets a 64 by
    // 32 texture and the rects are checked against that known size.
    auto atlas = engine::ParseAtlasJson(
        AsText(input), [](const std::string&) { return SolidTexture(64, 32); }, "Atlas/Fuzz");
    if (atlas) {
      ++loaded_count;
      for (const auto& [name, sprite] : atlas->Sprites()) {
        ASSERT_TRUE(Inside(sprite.rect, *atlas->GetTexture())) << name;
        ASSERT_GT(sprite.rect.width, 0);
        ASSERT_GT(sprite.pixels_per_unit, 0.0f);
        // The left and right borders must not overlap within the sprite.
        ASSERT_LE(sprite.border.left + sprite.border.right, sprite.rect.width);
      }
    }
    ExpectFailureReported(atlas != nullptr, log);
  }
  // The mutations keep some inputs valid, so both paths were exercised.
  EXPECT_GT(loaded_count, 50);
  // The upper limit grows with the scale, so at least 50 inputs must be refused however many
  // rounds are run.
  EXPECT_LT(loaded_count, Rounds(4000) - 50);
}

TEST(ResourcesFuzz, FontReader) {
  LogLines log;
  Mutator m(Seed(0xf0a7));
  const Bytes seed = samples::ToBytes(samples::FontJson());
  int loaded_count = 0;
  for (int i = 0; i < Rounds(4000); ++i) {
    const Bytes input = m.Mutate(seed);
    auto font = engine::ParseFontJson(
        AsText(input), [](const std::string&) { return SolidTexture(32, 16); }, "Fonts/Fuzz");
    if (font) {
      ++loaded_count;
      for (const auto& [code, glyph] : font->glyphs) {
        ASSERT_TRUE(Inside(glyph.rect, *font->texture)) << static_cast<std::uint32_t>(code);
        // 0x10FFFF is the last Unicode code point. Unlike an atlas sprite, a glyph may have an
        // empty rect here.
        ASSERT_LE(code, 0x10FFFFu);
      }
      ASSERT_GT(font->size, 0.0f);
    }
    ExpectFailureReported(font != nullptr, log);
  }
  EXPECT_GT(loaded_count, 50);
}

TEST(ResourcesFuzz, MaterialAndGradientReaders) {
  LogLines log;
  Mutator m(Seed(0x3a7e));
  const Bytes material_seed = samples::ToBytes(samples::MaterialJson());
  const Bytes gradient_seed = samples::ToBytes(samples::GradientJson());
  for (int i = 0; i < Rounds(3000); ++i) {
    // The mutated bytes are a temporary that lives until the end of this full expression, long
    // enough for the reader to use the view of them.
    auto material = engine::ParseMaterialJson(AsText(m.Mutate(material_seed)), "Materials/Fuzz");
    if (material) {
      for (const auto& [key, c] : material->colors) {
        ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.a >= 0 && c.a <= 1) << key;
      }
    }
    // The log must be emptied before the gradient is read, or a refusal there would find two lines
    // instead of one.
    ExpectFailureReported(material != nullptr, log);

    auto gradient = engine::ParseGradientJson(AsText(m.Mutate(gradient_seed)), "Gradients/Fuzz");
    if (gradient) {
      for (const auto& c : {gradient->top_left, gradient->top_right, gradient->bottom_left,
                            gradient->bottom_right}) {
        // A channel that is not a number fails as well, because comparisons with NaN are false.
        ASSERT_TRUE(c.r >= 0 && c.r <= 1 && c.g >= 0 && c.g <= 1 && c.b >= 0 && c.b <= 1 &&
                    c.a >= 0 && c.a <= 1);
      }
    }
    ExpectFailureReported(gradient != nullptr, log);
  }
}

// Rewrites every chunk's checksum so damaged chunk data reaches the
// decompressor and filters instead of being refused by the checksum test.
void FixPngChecksums(Bytes& b) {
  // The table for PNG's CRC-32, with one entry per byte value, worked from the lowest bit up.
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k)
      c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  // Skips the eight-byte signature. A chunk is a four-byte length, a four-byte type, the data and
  // a four-byte checksum, so it takes 12 bytes besides its data.
  size_t pos = 8;
  while (pos + 12 <= b.size()) {
    const std::uint32_t len = std::uint32_t{b[pos]} << 24 | std::uint32_t{b[pos + 1]} << 16 |
                              std::uint32_t{b[pos + 2]} << 8 | b[pos + 3];
    // The damage may have hit a length field. The walk then stops, leaving the rest as it is,
    // rather than running past the end. The loop condition guarantees that the subtraction does
    // not wrap.
    if (len > b.size() - pos - 12) return;
    std::uint32_t crc = 0xffffffffu;
    // The checksum covers the type and the data but not the length, hence the start at pos + 4.
    for (size_t i = pos + 4; i < pos + 8 + len; ++i)
      crc = table[(crc ^ b[i]) & 0xff] ^ (crc >> 8);
    crc ^= 0xffffffffu;
    // PNG stores numbers with the highest byte first, so the shifts go 24, 16, 8, 0.
    for (int i = 0; i < 4; ++i)
      b[pos + 8 + len + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    pos += 12 + len;
  }
}

TEST(ResourcesFuzz, PngDecoder) {
  LogLines log;
  Mutator m(Seed(0x9e6));
  const Bytes seed = samples::Png(24, 12);
  int reached_decoder = 0;
  for (int i = 0; i < Rounds(1500); ++i) {
    Bytes input;
    if (i % 2 == 0) {
      input = m.Mutate(seed);
    } else {
      // Same chunk layout, damaged data with valid checksums: these reach the
      // decompressor and the row filters.
      input = seed;
      for (int k = 1 + m.Below(6); k > 0; --k) {
        // Starting at 8 spares the signature, and a mask of 1 to 255 changes the byte it hits.
        // Nothing is inserted or removed, so the size stays the same.
        input[static_cast<size_t>(8 + m.Below(static_cast<int>(input.size()) - 8))] ^=
            static_cast<std::uint8_t>(1 + m.Below(255));
      }
      FixPngChecksums(input);
    }
    // Counts the inputs whose chunks pass the checksum test, whether or not the decoder then
    // accepts them.
    reached_decoder += engine::PngChunksIntact(input);
    auto texture = engine::DecodePng(input, "Logos/Fuzz");
    if (texture) {
      ASSERT_EQ(texture->pixels.size(), static_cast<size_t>(texture->width) * texture->height * 4);
    }
    ExpectFailureReported(texture != nullptr, log);
  }
  // At the normal scale this asks for more than 250 of 1500 rounds, so the test cannot pass on
  // inputs refused at the door.
  EXPECT_GT(reached_decoder, Rounds(1500) / 6);
}

// Rewrites each page's checksum so mutated pages reach the Vorbis decoder
// itself instead of being refused by the checksum test.
void FixOggChecksums(Bytes& b) {
  // Ogg's CRC runs from the highest bit down, starts at zero and has no final inversion, so the
  // PNG table cannot be shared.
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t r = i << 24;
    for (int k = 0; k < 8; ++k)
      r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
    table[i] = r;
  }
  size_t pos = 0;
  while (pos + 27 <= b.size() && b[pos] == 'O' && b[pos + 1] == 'g') {
    // A page has 27 fixed header bytes, the last giving the number of segments, then one length
    // byte per segment, then the data. Two segments of 255 and 10 bytes make a page of 27 + 2 +
    // 265 = 294 bytes.
    const size_t segments = b[pos + 26];
    if (pos + 27 + segments > b.size()) return;
    size_t size = 27 + segments;
    for (size_t i = 0; i < segments; ++i)
      size += b[pos + 27 + i];
    if (pos + size > b.size()) return;
    // The checksum is defined over the page with its own field set to zero, so the old value must
    // be cleared before the sum is taken.
    for (size_t i = 22; i < 26; ++i)
      b[pos + i] = 0;
    std::uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
      crc = (crc << 8) ^ table[((crc >> 24) ^ b[pos + i]) & 0xff];
    // Stored with the lowest byte first, the reverse of PNG.
    for (int i = 0; i < 4; ++i)
      b[pos + 22 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    pos += size;
  }
}

TEST(ResourcesFuzz, OggDecoder) {
  LogLines log;
  Mutator m(Seed(0x066));
  const Bytes seed = samples::Ogg(0.1, 1, 11025);
  // The untouched sample has to decode, or refusals of its damaged copies would prove nothing.
  ASSERT_NE(engine::DecodeOggVorbis(seed, "Audio/sound/Seed"), nullptr) << log.All();
  log.clear();
  int reached_decoder = 0;
  for (int i = 0; i < Rounds(1500); ++i) {
    Bytes input;
    if (i % 2 == 0) {
      input = m.Mutate(seed);
    } else {
      // Same page layout, damaged packets with valid checksums: these reach
      // the Vorbis decoder itself.
      input = seed;
      for (int k = 1 + m.Below(8); k > 0; --k) {
        // Offset 28 spares the first page's fixed header and its first segment length. Later page
        // headers can still be hit, and the checksum repair stops where the pages no longer line
        // up.
        input[static_cast<size_t>(28 + m.Below(static_cast<int>(input.size()) - 28))] ^=
            static_cast<std::uint8_t>(1 + m.Below(255));
      }
      FixOggChecksums(input);
    }
    reached_decoder += engine::OggPagesIntact(input);
    auto clip = engine::DecodeOggVorbis(input, "Audio/sound/Fuzz");
    if (clip) {
      ASSERT_GE(clip->channels, 1);
      // The samples of the channels share one list, so its size must divide evenly. The check
      // above comes first because it rules out a division by zero.
      ASSERT_EQ(clip->samples.size() % static_cast<size_t>(clip->channels), 0u);
    }
    ExpectFailureReported(clip != nullptr, log);
  }
  EXPECT_GT(reached_decoder, Rounds(1500) / 3);
}

// A codebook claiming thousands of dimensions, with every checksum right:
// the decoder would raise a float to that power and convert the infinity to
// int. Refused before it runs (0 dimensions likewise).
TEST(ResourcesFuzz, OggCodebookDimensionsAreCheckedBeforeTheDecoder) {
  LogLines log;
  const Bytes seed = samples::Ogg(0.1, 1, 11025);
  // The setup header's first codebook is byte-aligned: "BCV", then its
  // dimension count (16 bits, little-endian).
  const std::uint8_t sync[] = {0x42, 0x43, 0x56};
  const auto at = std::search(seed.begin(), seed.end(), std::begin(sync), std::end(sync));
  ASSERT_NE(at, seed.end());
  const auto offset = static_cast<std::size_t>(at - seed.begin()) + 3;
  for (const std::uint16_t dimensions : {std::uint16_t{0}, std::uint16_t{65535}}) {
    Bytes input = seed;
    input[offset] = static_cast<std::uint8_t>(dimensions);
    input[offset + 1] = static_cast<std::uint8_t>(dimensions >> 8);
    FixOggChecksums(input);
    ASSERT_TRUE(engine::OggPagesIntact(input));
    log.clear();
    EXPECT_EQ(engine::DecodeOggVorbis(input, "Audio/sound/Forged"), nullptr);
    EXPECT_NE(log.All().find("a Vorbis codebook of too few or too many dimensions"),
              std::string::npos)
        << log.All();
  }
}

TEST(ResourcesFuzz, RandomBytesAreRefusedEverywhere) {
  LogLines log;
  Mutator m(Seed(0x5eed));
  for (int i = 0; i < Rounds(500); ++i) {
    // Lengths run from 0 to 299, so empty input is tried too.
    Bytes junk(static_cast<size_t>(m.Below(300)));
    for (auto& v : junk)
      v = static_cast<std::uint8_t>(m.Below(256));
    auto texture_for = [](const std::string&) { return SolidTexture(8, 8); };
    EXPECT_EQ(engine::DecodePng(junk, "junk"), nullptr);
    EXPECT_EQ(engine::DecodeOggVorbis(junk, "junk"), nullptr);
    EXPECT_EQ(engine::ParseAtlasJson(AsText(junk), texture_for, "junk"), nullptr);
    EXPECT_EQ(engine::ParseFontJson(AsText(junk), texture_for, "junk"), nullptr);
    EXPECT_EQ(engine::ParseMaterialJson(AsText(junk), "junk"), nullptr);
    EXPECT_EQ(engine::ParseGradientJson(AsText(junk), "junk"), nullptr);
    // Six readers refuse the same bytes, and each failure owes one line.
    EXPECT_EQ(log.size(), 6u);
    log.clear();
  }
}

}  // namespace

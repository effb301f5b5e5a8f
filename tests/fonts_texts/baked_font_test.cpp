// The baked fonts, materials and gradients as the game's loaders will read them.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "bundle_files.h"
#include "utf8.h"

namespace fonts_texts {
namespace {

// Only the .json files are counted, so a font's .png does not list it twice. A name is the file
// name without its extension, and directory order is unspecified.
std::vector<std::string> BakedFonts() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(BundlePath("Fonts"))) {
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  }
  return names;
}

struct Atlas {
  nlohmann::json metrics;
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
  unsigned char At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  // Linear search by code point, which is element 0 of each glyph array. The pointer refers into
  // metrics, so it lives no longer than the Atlas; null means the font lacks the character.
  const nlohmann::json* Glyph(char32_t code) const {
    for (const auto& g : metrics["glyphs"]) {
      if (g[0].get<char32_t>() == code) return &g;
    }
    return nullptr;
  }
};

// The two halves fail differently: bad or missing metrics throw from the JSON parser, while an
// unreadable PNG leaves pixels empty, so callers must check that before using At.
Atlas LoadAtlas(const std::string& name) {
  Atlas a;
  a.metrics = nlohmann::json::parse(ReadFile(BundlePath("Fonts/" + name + ".json")));
  int channels = 0;
  // The final 1 makes stb return one byte per pixel whatever the file holds, which is what the y *
  // width + x indexing in At relies on; channels receives the file's own count and is not used.
  unsigned char* px =
      stbi_load(BundlePath("Fonts/" + name + ".png").c_str(), &a.width, &a.height, &channels, 1);
  if (px) {
    a.pixels.assign(px, px + static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
    stbi_image_free(px);
  }
  return a;
}

TEST(BakedFonts, EveryFontHasItsLicenceAndConsistentMetrics) {
  const auto names = BakedFonts();
  // Without this an empty folder would pass, since the loop would check nothing.
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(std::filesystem::file_size(BundlePath("licenses/fonts/" + name + ".txt")) > 100);
    const Atlas a = LoadAtlas(name);
    ASSERT_FALSE(a.pixels.empty()) << "atlas PNG unreadable";
    EXPECT_EQ(a.metrics["width"], a.width);
    EXPECT_EQ(a.metrics["height"], a.height);
    EXPECT_GT(a.metrics["spread"].get<int>(), 0);
    EXPECT_GT(a.metrics["ascender"].get<double>(), 0);
    EXPECT_LT(a.metrics["descender"].get<double>(), 0);
    // The descender is negative, so subtracting it adds its depth: ascender 0.9 and descender -0.2
    // need a line height of at least 1.1, less 0.01 for rounding.
    EXPECT_GE(a.metrics["line_height"].get<double>(),
              a.metrics["ascender"].get<double>() - a.metrics["descender"].get<double>() - 0.01);
    char32_t previous = 0;
    for (const auto& g : a.metrics["glyphs"]) {
      const auto code = g[0].get<char32_t>();
      // Strictly greater, so one comparison catches both disorder and repeats; starting from 0
      // also rejects code point 0.
      EXPECT_GT(code, previous) << "glyphs out of order or repeated";
      previous = code;
      const int x = g[1], y = g[2], w = g[3], h = g[4];
      EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= a.width && y + h <= a.height)
          << "glyph " << static_cast<uint32_t>(code) << " rect outside the atlas";
      EXPECT_GT(g[7].get<double>(), 0)
          << "glyph " << static_cast<uint32_t>(code) << " does not advance";
    }
  }
}

// The field must be signed the right way round for every outline format
// (quadratic TrueType and cubic CFF): each glyph's field has ink inside and is
// far outside at its padded border, and the hole of "o" is outside again.
TEST(BakedFonts, DistanceFieldIsInsideOnStrokesAndOutsideAroundAndInHoles) {
  for (const auto& name : BakedFonts()) {
    SCOPED_TRACE(name);
    const Atlas a = LoadAtlas(name);
    ASSERT_FALSE(a.pixels.empty());
    for (const auto& g : a.metrics["glyphs"]) {
      const int x0 = g[1], y0 = g[2], w = g[3], h = g[4];
      // A glyph without width has no pixels to scan, so ink would stay 0 and fail the check below.
      if (w == 0) continue;
      int ink = 0, border = 0;
      for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
          ink = std::max(ink, static_cast<int>(a.At(x, y)));
          // The outermost ring of the glyph's rectangle, one pixel wide on each side.
          if (x == x0 || y == y0 || x == x0 + w - 1 || y == y0 + h - 1) {
            border = std::max(border, static_cast<int>(a.At(x, y)));
          }
        }
      }
      EXPECT_GT(ink, 128) << "glyph " << g[0] << " has no inside";
      EXPECT_LT(border, 64) << "glyph " << g[0] << " is inside at its border";
    }
    const auto* o = a.Glyph(U'o');
    ASSERT_TRUE(o);
    bool hole = false;  // some row crosses stroke, hole, stroke
    for (int y = (*o)[2]; !hole && y < (*o)[2].get<int>() + (*o)[4].get<int>(); ++y) {
      int phase = 0;
      for (int x = (*o)[1]; x < (*o)[1].get<int>() + (*o)[3].get<int>(); ++x) {
        const bool inside = a.At(x, y) > 128;
        // Even phases wait for ink and odd ones for a gap. A row through the middle of "o" goes 0,
        // 1 at the left stroke, 2 in the hole, 3 at the right stroke; a row along its top has one
        // run of ink and stops at 2.
        if ((phase % 2 == 0) == inside) ++phase;
      }
      hole = phase >= 3;
    }
    EXPECT_TRUE(hole) << "no row of o crosses its hole";
  }
}

TEST(Gradients, ThreeTextGradientsWithFourCornerColours) {
  for (const std::string name : {"TMP_Points_Positive", "TMP_Points_Negative", "TMP_MegaPoints"}) {
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // object, so the assertion below reports it by name.
    const auto json =
        nlohmann::json::parse(ReadFile(BundlePath("Gradients/" + name + ".json")), nullptr, false);
    ASSERT_TRUE(json.is_object()) << name;
    for (const std::string corner : {"top_left", "top_right", "bottom_left", "bottom_right"}) {
      ASSERT_TRUE(json.contains(corner)) << name << " " << corner;
      const auto& c = json[corner];
      ASSERT_TRUE(c.is_array() && c.size() == 4) << name << " " << corner;
      for (const auto& channel : c) {
        // The integer test comes first, so a channel written as 0.5 or 255.0 fails even though it
        // lies within the range.
        EXPECT_TRUE(channel.is_number_integer() && channel >= 0 && channel <= 255)
            << name << " " << corner;
      }
    }
  }
}

TEST(Utf8, DecodesTheTableAndSkipsMalformedBytes) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // The literal is split before "b" because a hex escape takes every hex digit after it, and b is
  // one. The four-byte case carries the bits 0x1F, 0x0E and 0x08 after its lead byte, which join
  // to U+1F388.
  const std::vector<Case> cases = {
      {"Noël", U"Noël"},
      {"¡Ya! 新記録！", U"¡Ya! 新記録！"},
      {"\xF0\x9F\x8E\x88", U"\U0001F388"},
      {"a\x80"
       "b",
       U"ab"},          // stray continuation byte
      {"a\xC3", U"a"},  // truncated at the end
      {"\xC0\xAF"
       "x",
       U"x"},  // overlong slash
      {"\xED\xA0\x80"
       "y",
       U"y"},  // surrogate half
  };
  for (const auto& c : cases) {
    const auto decoded = fontbake::DecodeUtf8(c.bytes);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.bytes;
  }
}

}  // namespace
}  // namespace fonts_texts

// Signed-distance-field glyph atlas of one font.
//
// Each glyph is a single-channel distance field (glyph_sdf.h): 128 is the
// outline, higher values are inside, lower outside, 128 / `spread` values per
// pixel, so the field spans `spread` pixels on each side of the outline. Glyphs are packed with
// stb_rect_pack into the smallest power-of-two texture that holds them.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace fontbake {

struct BakeOptions {
  int size = 40;   // em size in pixels the field is rendered at
  int spread = 5;  // pixels of distance on each side of the outline
  int gap = 1;     // empty pixels between packed glyphs
  int max_texture = 2048;
};

struct Glyph {
  char32_t code = 0;
  int x = 0, y = 0, w = 0, h = 0;  // rect in the texture, from its top-left corner
  int bearing_x = 0;               // left edge of the rect relative to the pen
  int bearing_y = 0;               // top edge of the rect above the baseline
  float advance = 0;               // pen advance in pixels
};

struct KerningPair {
  char32_t first = 0, second = 0;
  float adjust = 0;  // pixels added to the first glyph's advance
};

struct SdfAtlas {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width * height, row 0 at the top
  float ascender = 0, descender = 0, line_height = 0;
  std::vector<Glyph> glyphs;  // sorted by code point
  std::vector<KerningPair> kerning;
};

struct BakeResult {
  SdfAtlas atlas;
  std::vector<char32_t> missing;  // requested characters the font has no glyph for
};

// Renders every character of `chars` from the first of `font_files` that has
// it: the first file is the font itself (metrics and kerning come from it), the
// others are fallbacks for the few characters it lacks, drawn at the same em
// size. Throws std::runtime_error when a font cannot be read or the glyphs do
// not fit.
BakeResult BakeSdfAtlas(const std::vector<std::vector<unsigned char>>& font_files,
                        const std::set<char32_t>& chars, const BakeOptions& options);

// The characters of `chars` that none of `font_files` has a glyph for. Throws
// std::runtime_error when a font cannot be read.
std::vector<char32_t> Uncovered(const std::vector<std::vector<unsigned char>>& font_files,
                                const std::vector<char32_t>& chars);

// Writes the texture as an 8-bit grey PNG; false on failure.
bool WriteAtlasPng(const SdfAtlas& atlas, const std::string& path);

// Writes the metrics file the game reads next to the texture; `fallback` names
// the fonts that draw the characters this atlas lacks (left out when empty).
bool WriteAtlasJson(const SdfAtlas& atlas, const BakeOptions& options, const std::string& name,
                    const std::vector<std::string>& fallback, const std::string& path);

}  // namespace fontbake

/*
 * Renders a set of characters from a TrueType file into one 512 by 512 distance-field picture,
 * with a rectangle, offset and advance in atlas pixels for each. The font is read whole into
 * memory, the characters are decoded and made unique, then each is drawn and packed in a single
 * pass. A false return means the font could not be read or the picture ran out of room.
 */
#include "platform/render/demo/sdf_font_builder.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace engine {

bool BuildSdfFontAtlas(const std::string& ttf_path, std::string_view characters, float pixel_size,
                       float spread, SdfFontAtlas& out) {
  std::ifstream file(ttf_path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)),
                                 std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0) {
    std::fprintf(stderr, "ERROR: cannot read font %s\n", ttf_path.c_str());
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, pixel_size);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

  std::vector<uint32_t> cps = DecodeUtf8(characters);
  if (std::find(cps.begin(), cps.end(), uint32_t{'?'}) == cps.end()) cps.push_back('?');
  // Sorting comes first because unique only drops equal neighbours: "abca" with the added '?' ends
  // as ?, a, b, c.
  std::sort(cps.begin(), cps.end());
  cps.erase(std::unique(cps.begin(), cps.end()), cps.end());

  out = {};
  out.width = 512;
  out.height = 512;
  out.alpha.assign(static_cast<size_t>(out.width * out.height), 0);
  out.font.pixel_size = pixel_size;
  out.font.ascent = static_cast<float>(ascent) * scale;
  out.font.descent = static_cast<float>(descent) * scale;
  out.font.line_gap = static_cast<float>(gap) * scale;
  out.font.spread = spread;

  // Shelf packing: glyphs left to right, a new shelf when a row is full.
  const int pad = static_cast<int>(std::ceil(spread));
  // The gap of one pixel around each glyph keeps a filtered lookup at its edge from picking up a
  // neighbour.
  int x = 1, y = 1, shelf = 0;
  for (uint32_t cp : cps) {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The outline has the value 128 and each pixel of distance counts 128 / spread: with a spread
    // of 8 that is 16, so the field reaches 0 eight pixels outside, where the padding ends.
    unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), pad, 128,
                                               128.0f / spread, &w, &h, &xoff, &yoff);
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &lsb);
    SdfGlyph g;
    g.codepoint = cp;
    g.advance = static_cast<float>(advance) * scale;
    // A blank such as the space has no picture, but its advance is still needed.
    if (sdf != nullptr) {
      if (x + w + 1 > out.width) {
        x = 1;
        y += shelf + 1;
        shelf = 0;
      }
      if (y + h + 1 > out.height) {
        stbtt_FreeSDF(sdf, nullptr);
        std::fprintf(stderr, "ERROR: font atlas full at U+%04X\n", cp);
        return false;
      }
      for (int row = 0; row < h; ++row) {
        std::copy_n(sdf + row * w, w, &out.alpha[static_cast<size_t>((y + row) * out.width + x)]);
      }
      g.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                static_cast<float>(h)};
      g.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
      x += w + 1;
      shelf = std::max(shelf, h);
      stbtt_FreeSDF(sdf, nullptr);
    }
    out.font.glyphs.push_back(g);
  }
  return true;
}

}  // namespace engine

// Makes an SDF glyph atlas from a TrueType font at run time (stb_truetype).
// The game's fonts are baked by the asset pipeline; this serves the renderer's
// demo and tests, which need a real font without the bundle.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sdf_text.h"

namespace engine {

struct SdfFontAtlas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // one distance byte per pixel, rows from the top
  SdfFont font;                // texture left empty: point it at the uploaded atlas
};

// Builds glyphs for every codepoint of `characters` (UTF-8). `pixel_size` is
// the ascent-to-descent height in atlas pixels, `spread` the distance range.
bool BuildSdfFontAtlas(const std::string& ttf_path, std::string_view characters, float pixel_size,
                       float spread, SdfFontAtlas& out);

}  // namespace engine

// Signed-distance-field fonts and text layout. A font is a glyph atlas whose
// alpha holds the distance to the glyph's edge (0.5 on the edge, `spread`
// atlas pixels of distance across each half of the range), plus metrics in
// atlas pixels at the size the atlas was made for.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_frame.h"
#include "platform/render/sprite_batch.h"

namespace engine {

struct SdfGlyph {
  uint32_t codepoint = 0;
  Rect rect;             // in the atlas, pixels from its top-left corner
  Vec2 offset;           // from the pen on the baseline to the rect's top-left, y down
  float advance = 0.0f;  // pen movement after the glyph
};

struct SdfFont {
  const GpuTexture* texture = nullptr;
  float pixel_size = 64.0f;  // ascent - descent at which the atlas was made
  float ascent = 48.0f;      // above the baseline
  float descent = -16.0f;    // below the baseline (negative)
  float line_gap = 0.0f;
  float spread = 8.0f;           // atlas pixels from the edge to distance 0 or 1
  std::vector<SdfGlyph> glyphs;  // sorted by codepoint

  const SdfGlyph* Find(uint32_t codepoint) const;
  float LineHeight() const { return ascent - descent + line_gap; }
};

// Decodes UTF-8, turning malformed bytes into U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

// Width of one line of text in units, for a font size (em height) in units.
float MeasureLine(const SdfFont& font, std::string_view line, float font_size);

// Lays the text out in its box and appends its glyph quads. `pixels_per_unit`
// is how many framebuffer pixels one unit covers, for the edge smoothing.
// Returns the number of glyph quads.
int EmitText(SpriteBatch& batch, const TextDraw& text, float pixels_per_unit);

}  // namespace engine

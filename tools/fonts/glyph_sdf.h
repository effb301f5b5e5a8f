// Signed distance field of one glyph outline.
//
// The outline (lines, quadratic and cubic Béziers, so both TrueType and CFF
// OpenType fonts work) is flattened to line segments in pixel space; each
// pixel centre gets its exact distance to the nearest segment, signed by the
// non-zero winding rule (positive inside). stb_truetype's own SDF routine skips
// cubic curves, which breaks every CFF font, hence this one.
#pragma once

#include <cstdint>
#include <vector>

#include <stb/stb_truetype.h>

namespace fontbake {

struct GlyphField {
  int w = 0, h = 0;             // 0 x 0 for a blank glyph such as the space
  int xoff = 0, yoff = 0;       // top-left of the field relative to the pen, y down
  std::vector<uint8_t> values;  // w * h; 128 on the outline, 128 / spread per pixel
};

GlyphField RenderGlyphSdf(const stbtt_fontinfo& font, int glyph, float scale, int spread);

}  // namespace fontbake

/*
 * Lays out UTF-8 text and emits one textured quad per visible glyph. EmitText decodes the string
 * to codepoints, BreakLines cuts them into measured lines, and each line is then placed by the
 * box's alignment and walked with a pen. Measuring and breaking work in atlas pixels; the factor s
 * turns them into the text's own units, and the transform is applied last, to each corner.
 * Measuring and drawing must use the same fallbacks for missing glyphs, or aligned lines would
 * shift.
 */
#include "platform/render/sdf_text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/quad_builder.h"
#include "platform/render/texture.h"

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

struct Line {
  std::vector<uint32_t> codepoints;
  float width = 0.0f;  // atlas pixels
};

// A missing glyph takes the width of '?', or half the pixel size when the font lacks that too.
float Advance(const SdfFont& font, uint32_t cp) {
  if (const SdfGlyph* g = font.Find(cp)) return g->advance;
  if (const SdfGlyph* g = font.Find('?')) return g->advance;
  return font.pixel_size * 0.5f;
}

float Width(const SdfFont& font, const std::vector<uint32_t>& cps, size_t begin, size_t end) {
  float w = 0.0f;
  for (size_t i = begin; i < end; ++i)
    w += Advance(font, cps[i]);
  return w;
}

// Splits on '\n' and, when a wrap width is given (atlas pixels), between words.
std::vector<Line> BreakLines(const SdfFont& font, const std::vector<uint32_t>& cps,
                             float wrap_width) {
  std::vector<Line> lines;
  std::vector<uint32_t> paragraph;
  auto flush_paragraph = [&]() {
    // No wrap width: the whole paragraph is one line, even when empty, so blank lines keep their
    // height.
    if (wrap_width <= 0.0f) {
      lines.push_back({paragraph, Width(font, paragraph, 0, paragraph.size())});
      paragraph.clear();
      return;
    }
    size_t start = 0;
    while (true) {
      float w = 0.0f;
      size_t i = start, last_space = std::string_view::npos;
      for (; i < paragraph.size(); ++i) {
        const float a = Advance(font, paragraph[i]);
        // Noted before the width test, so a space that itself overflows still serves as the break.
        // With advances of 10 and a wrap of 30, "aaa bbb" stops at the space and the first line is
        // "aaa".
        if (paragraph[i] == ' ') last_space = i;
        // The i > start check keeps at least one codepoint on each line; without it, a glyph wider
        // than the wrap width would loop forever.
        if (w + a > wrap_width && i > start) break;
        w += a;
      }
      if (i >= paragraph.size()) {
        std::vector<uint32_t> rest(paragraph.begin() + static_cast<long>(start), paragraph.end());
        lines.push_back({rest, Width(font, rest, 0, rest.size())});
        break;
      }
      // Break at the last space inside the line, or inside a word too long to fit.
      const size_t end =
          (last_space != std::string_view::npos && last_space > start) ? last_space : i;
      std::vector<uint32_t> part(paragraph.begin() + static_cast<long>(start),
                                 paragraph.begin() + static_cast<long>(end));
      lines.push_back({part, Width(font, part, 0, part.size())});
      start = end;
      // Spaces at the break belong to neither line, so the next one starts flush.
      while (start < paragraph.size() && paragraph[start] == ' ')
        ++start;
    }
    paragraph.clear();
  };
  for (uint32_t cp : cps) {
    if (cp == '\n') {
      flush_paragraph();
    } else if (cp != '\r') {
      paragraph.push_back(cp);
    }
  }
  // The last paragraph has no '\n' to end it. This also means at least one line comes back, and a
  // text ending in '\n' gets an empty last line.
  flush_paragraph();
  return lines;
}

}  // namespace

// Binary search: glyphs must be sorted by codepoint, or present glyphs will be missed.
const SdfGlyph* SdfFont::Find(uint32_t codepoint) const {
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                             [](const SdfGlyph& g, uint32_t cp) { return g.codepoint < cp; });
  return (it != glyphs.end() && it->codepoint == codepoint) ? &*it : nullptr;
}

std::vector<uint32_t> DecodeUtf8(std::string_view text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The lead byte's high bits give the number of continuation bytes; -1 marks a stray
    // continuation byte or an invalid lead.
    const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. For E2
    // 82 AC, cp goes 0x2, 0x82, 0x20AC.
    uint32_t cp = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<size_t>(k) >= text.size()) {
        ok = false;
        break;
      }
      const auto cc = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so decoding picks up again at the next byte and a valid
    // character after a broken one is kept. A final E2 82 gives two replacement characters.
    if (!ok) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// Takes a single line: '\n' is not a break here but is measured like any other codepoint.
float MeasureLine(const SdfFont& font, std::string_view line, float font_size) {
  const auto cps = DecodeUtf8(line);
  return Width(font, cps, 0, cps.size()) * font_size / std::max(font.pixel_size, 1.0f);
}

int EmitText(SpriteBatch& batch, const TextDraw& t, float pixels_per_unit) {
  if (t.font == nullptr || t.font->texture == nullptr || t.text.empty()) return 0;
  const SdfFont& font = *t.font;
  const float s = t.font_size / std::max(font.pixel_size, 1.0f);  // units per atlas pixel
  // The box width goes into atlas pixels to match the advances: at s = 0.01, a box 2 units wide
  // wraps at 200. Zero turns wrapping off.
  const float wrap = (t.wrap && t.box_size.x > 0.0f) ? t.box_size.x / s : 0.0f;
  const std::vector<Line> lines = BreakLines(font, DecodeUtf8(t.text), wrap);

  const float line_height = font.LineHeight() * t.line_spacing;
  // The first line counts from ascent to descent and each further one adds a line height: ascent
  // 40, descent -10, line height 60 and three lines give 50 + 120 = 170.
  const float block_height = (font.ascent - font.descent) + line_height * (lines.size() - 1.0f);
  // Box in local units, its pivot at the origin.
  const float box_left = -t.box_pivot.x * t.box_size.x;
  const float box_bottom = -t.box_pivot.y * t.box_size.y;
  const float box_top = box_bottom + t.box_size.y;
  float top = box_top;  // of the text block
  // Centres the block, and one taller than the box spills over evenly at both ends. For a box from
  // -1 to 1 and a block 1 unit high, top is 0.5.
  if (t.align_v == TextAlignV::kMiddle) top = box_bottom + (t.box_size.y + block_height * s) * 0.5f;
  if (t.align_v == TextAlignV::kBottom) top = box_bottom + block_height * s;

  const Affine2D m = Affine2D::From(t.transform);
  uint8_t outline[4];
  PackColor(t.outline_color, t.opacity, BlendMode::kAlpha, outline);
  // Half a screen pixel of distance, so edges stay crisp at any size.
  const float scale = std::max(std::abs(t.transform.scale.x), std::abs(t.transform.scale.y));
  // The floor avoids a division by zero when the text is scaled to nothing.
  const float atlas_px_per_screen_px = 1.0f / std::max(s * pixels_per_unit * scale, 1e-4f);
  // The smaller the text on screen, the wider the smoothing: spread 8 with half an atlas pixel per
  // screen pixel gives about 0.022, and a quarter of that size about 0.088.
  const float aa = std::clamp(0.5f / font.spread * atlas_px_per_screen_px * 0.7f, 0.002f, 0.5f);
  const float params[4] = {std::clamp(t.face_dilate, -1.0f, 1.0f),
                           std::clamp(t.outline_width, 0.0f, 1.0f),
                           std::clamp(t.softness, 0.0f, 1.0f), aa};
  const float tex_w = static_cast<float>(font.texture->Width());
  const float tex_h = static_cast<float>(font.texture->Height());
  const GLuint texture = font.texture->Id();

  int quads = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float pen_x = box_left;
    if (t.align_h == TextAlignH::kCenter) pen_x = box_left + (t.box_size.x - line.width * s) * 0.5f;
    if (t.align_h == TextAlignH::kRight) pen_x = box_left + t.box_size.x - line.width * s;
    // y points up, so each further line lies one line height lower.
    const float baseline = top - (font.ascent + line_height * static_cast<float>(li)) * s;
    for (uint32_t cp : line.codepoints) {
      // The same fallbacks as in Advance, so the pen covers exactly the width the line was
      // measured at.
      const SdfGlyph* g = font.Find(cp);
      if (g == nullptr) g = font.Find('?');
      if (g == nullptr) {
        pen_x += font.pixel_size * 0.5f * s;
        continue;
      }
      // Glyphs with no picture, such as a space, only move the pen.
      if (g->rect.width > 0 && g->rect.height > 0) {
        const float x0 = pen_x + g->offset.x * s;
        // The glyph offset counts downwards from the baseline: an offset of -30 puts the quad's
        // top 30 atlas pixels above it.
        const float y1 = baseline - g->offset.y * s;
        const float x1 = x0 + g->rect.width * s;
        const float y0 = y1 - g->rect.height * s;
        const float u0 = g->rect.x / tex_w, u1 = (g->rect.x + g->rect.width) / tex_w;
        // The atlas is addressed from its top row, so the quad's upper edge takes the smaller v.
        const float v1 = g->rect.y / tex_h, v0 = (g->rect.y + g->rect.height) / tex_h;
        // Corners: bottom-left, bottom-right, top-right, top-left; the gradient
        // is given top-left, top-right, bottom-left, bottom-right.
        const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        const int gradient_index[4] = {2, 3, 1, 0};
        QuadVertex q[4];
        for (int i = 0; i < 4; ++i) {
          Color c = t.face_color;
          if (t.vertex_gradient) {
            const Color& gc = t.gradient[static_cast<size_t>(gradient_index[i])];
            c = {c.r * gc.r, c.g * gc.g, c.b * gc.b, c.a * gc.a};
          }
          const Vec2 p = m.Apply(corners[i]);
          q[i] = {p.x,
                  p.y,
                  us[i],
                  vs[i],
                  {},
                  {outline[0], outline[1], outline[2], outline[3]},
                  {params[0], params[1], params[2], params[3]},
                  {}};
          PackColor(c, t.opacity, BlendMode::kAlpha, q[i].color);
        }
        batch.AddQuad(QuadMaterial::kSdfText, texture, q);
        ++quads;
      }
      pen_x += g->advance * s;
    }
  }
  return quads;
}

}  // namespace engine

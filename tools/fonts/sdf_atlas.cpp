/*
 * Turns a set of characters into one distance field texture with its metrics, and writes both to
 * disk. BakeSdfAtlas takes each character from the first font that has it, renders its field,
 * packs the fields into a texture and collects the kerning of the main font. The index of a
 * rendered glyph ties these steps together: it is the id of its rectangle and its place in the
 * final glyph list. Uncovered only looks characters up and renders nothing. WriteAtlasJson records
 * size and spread from the options, so it must be given the ones used for the bake.
 */
#include "sdf_atlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>
#include <nlohmann/json.hpp>

#include "glyph_sdf.h"
#include "png_gray.h"

namespace fontbake {

namespace {

// A glyph between rendering and packing, with its field still in a buffer of its own.
struct Rendered {
  char32_t code = 0;
  size_t font = 0;  // index into the font list; kerning only within the main font
  int glyph_index = 0;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  float advance = 0;
  std::vector<uint8_t> field;
};

// Smallest power-of-two texture (width >= height) that packs every rect.
bool Pack(std::vector<stbrp_rect>& rects, int max_texture, int& width, int& height) {
  // Tries 64x64, 128x64, 128x128, 256x128 and so on. The area doubles at each step, so the first
  // fit is the smallest.
  for (int h = 64; h <= max_texture; h *= 2) {
    for (int w : {h, h * 2}) {
      if (w > max_texture) continue;
      // With as many nodes as the texture is wide, stb_rect_pack works at full pixel precision.
      std::vector<stbrp_node> nodes(static_cast<size_t>(w));
      stbrp_context ctx;
      stbrp_init_target(&ctx, w, h, nodes.data(), w);
      for (auto& r : rects)
        r.was_packed = 0;
      if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) == 1) {
        width = w;
        height = h;
        return true;
      }
    }
  }
  return false;
}

constexpr float kMinKerning = 0.25f;

float Round2(float v) {
  return std::round(v * 100.0f) / 100.0f;
}

// Two decimals in the file, without float-to-double noise such as 12.3400001.
double Json2(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

}  // namespace

// The first font is the main one and sets the line metrics and kerning; later fonts only fill in
// characters it lacks. Characters found in no font are returned in `missing` and do not stop the
// bake, while an unreadable font or a full texture throws.
BakeResult BakeSdfAtlas(const std::vector<std::vector<unsigned char>>& font_files,
                        const std::set<char32_t>& chars, const BakeOptions& options) {
  if (font_files.empty()) throw std::runtime_error("no font file");
  // stbtt_fontinfo points into the font bytes and does not copy them, so `font_files` must outlive
  // this vector.
  std::vector<stbtt_fontinfo> fonts(font_files.size());
  std::vector<float> scales(font_files.size());
  for (size_t i = 0; i < font_files.size(); ++i) {
    const int offset = stbtt_GetFontOffsetForIndex(font_files[i].data(), 0);
    if (offset < 0 || !stbtt_InitFont(&fonts[i], font_files[i].data(), offset)) {
      throw std::runtime_error("not a TrueType or OpenType font");
    }
    // Fonts differ in units per em, so each has its own scale: 1000 units at size 48 give 0.048
    // pixels per unit.
    scales[i] = stbtt_ScaleForMappingEmToPixels(&fonts[i], static_cast<float>(options.size));
  }
  const stbtt_fontinfo& font = fonts[0];
  const float scale = scales[0];

  BakeResult result;
  SdfAtlas& atlas = result.atlas;
  int ascent = 0, descent = 0, line_gap = 0;
  stbtt_GetFontVMetrics(&font, &ascent, &descent, &line_gap);
  atlas.ascender = Round2(static_cast<float>(ascent) * scale);
  atlas.descender = Round2(static_cast<float>(descent) * scale);
  // The descent is negative below the baseline, so subtracting it adds: 800 and -200 with no gap
  // make 1000 units.
  atlas.line_height = Round2(static_cast<float>(ascent - descent + line_gap) * scale);

  std::vector<Rendered> rendered;
  for (char32_t code : chars) {
    Rendered r;
    r.code = code;
    // Glyph index 0 means the font lacks the character. When no font has it, `r.font` ends one
    // past the last font, so the check below must come before it is used as an index.
    for (r.font = 0; r.font < fonts.size(); ++r.font) {
      r.glyph_index = stbtt_FindGlyphIndex(&fonts[r.font], static_cast<int>(code));
      if (r.glyph_index != 0) break;
    }
    if (r.glyph_index == 0) {
      result.missing.push_back(code);
      continue;
    }
    const stbtt_fontinfo& source = fonts[r.font];
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&source, r.glyph_index, &advance, &lsb);
    r.advance = static_cast<float>(advance) * scales[r.font];
    GlyphField field = RenderGlyphSdf(source, r.glyph_index, scales[r.font], options.spread);
    r.w = field.w;
    r.h = field.h;
    r.xoff = field.xoff;
    r.yoff = field.yoff;
    r.field = std::move(field.values);
    rendered.push_back(std::move(r));
  }

  std::vector<stbrp_rect> rects;
  for (size_t i = 0; i < rendered.size(); ++i) {
    // Blank glyphs such as the space get no rectangle but stay in `rendered`, so their advance
    // still reaches the atlas.
    if (rendered[i].w == 0) continue;
    stbrp_rect rect{};
    rect.id = static_cast<int>(i);
    // The gap is added to the right and bottom, which keeps neighbouring fields apart in the
    // texture.
    rect.w = rendered[i].w + options.gap;
    rect.h = rendered[i].h + options.gap;
    rects.push_back(rect);
  }
  if (!Pack(rects, options.max_texture, atlas.width, atlas.height)) {
    throw std::runtime_error("glyphs do not fit a " + std::to_string(options.max_texture) +
                             " texture");
  }
  // Zero is the far outside of a field whose outline is at 128, so unused texture draws nothing.
  atlas.pixels.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height), 0);

  std::vector<Glyph> placed(rendered.size());
  for (size_t i = 0; i < rendered.size(); ++i) {
    const Rendered& r = rendered[i];
    // Position and size stay zero until the loop below fills them in for packed glyphs. The
    // bearing flips the sign because yoff points down: a top edge 30 pixels above the baseline has
    // yoff -30 and bearing 30.
    placed[i] = Glyph{r.code, 0, 0, 0, 0, r.xoff, -r.yoff, Round2(r.advance)};
  }
  for (const auto& rect : rects) {
    const Rendered& r = rendered[static_cast<size_t>(rect.id)];
    Glyph& g = placed[static_cast<size_t>(rect.id)];
    g.x = rect.x;
    g.y = rect.y;
    g.w = r.w;
    g.h = r.h;
    // Copies only the glyph's own width and height, so the gap stays zero. In a texture 128 wide,
    // row 2 of a glyph at (10, 4) starts at 6 * 128 + 10 = 778.
    for (int row = 0; row < r.h; ++row) {
      std::copy_n(
          r.field.begin() + static_cast<std::ptrdiff_t>(row) * r.w, r.w,
          atlas.pixels.begin() + static_cast<std::ptrdiff_t>(rect.y + row) * atlas.width + rect.x);
    }
  }
  atlas.glyphs = std::move(placed);

  // Kerning between every pair of characters present; most pairs are zero.
  for (const Rendered& a : rendered) {
    // A glyph index means something only in its own font, so glyphs from other fonts must not be
    // looked up in the main font's kerning.
    if (a.font != 0) continue;
    for (const Rendered& b : rendered) {
      if (b.font != 0) continue;
      const int kern = stbtt_GetGlyphKernAdvance(&font, a.glyph_index, b.glyph_index);
      if (kern == 0) continue;
      // Below a quarter pixel at the bake size no player could see it.
      const float px = Round2(static_cast<float>(kern) * scale);
      // Tested after rounding: at scale 0.048, -10 units give -0.48 and are kept, while -4 give
      // -0.19 and are dropped. The order of a pair matters, so both orders are looked up.
      if (std::fabs(px) >= kMinKerning) atlas.kerning.push_back({a.code, b.code, px});
    }
  }
  return result;
}

// Keeps the order of `chars`. With no font files, it returns them all.
std::vector<char32_t> Uncovered(const std::vector<std::vector<unsigned char>>& font_files,
                                const std::vector<char32_t>& chars) {
  std::vector<stbtt_fontinfo> fonts(font_files.size());
  for (size_t i = 0; i < font_files.size(); ++i) {
    const int offset = stbtt_GetFontOffsetForIndex(font_files[i].data(), 0);
    if (offset < 0 || !stbtt_InitFont(&fonts[i], font_files[i].data(), offset)) {
      throw std::runtime_error("not a TrueType or OpenType font");
    }
  }
  std::vector<char32_t> out;
  for (char32_t code : chars) {
    bool found = false;
    for (const stbtt_fontinfo& f : fonts)
      found = found || stbtt_FindGlyphIndex(&f, static_cast<int>(code)) != 0;
    if (!found) out.push_back(code);
  }
  return out;
}

bool WriteAtlasPng(const SdfAtlas& atlas, const std::string& path) {
  return WriteGrayPng(atlas.pixels, atlas.width, atlas.height, path);
}

bool WriteAtlasJson(const SdfAtlas& atlas, const BakeOptions& options, const std::string& name,
                    const std::vector<std::string>& fallback, const std::string& path) {
  // The ordered type writes keys as they are added here instead of sorting them.
  nlohmann::ordered_json j;
  j["name"] = name;
  j["texture"] = name + ".png";
  j["format"] = "sdf_r8";
  j["width"] = atlas.width;
  j["height"] = atlas.height;
  j["size"] = options.size;
  j["spread"] = options.spread;
  j["edge_value"] = 128;
  j["line_height"] = Json2(atlas.line_height);
  j["ascender"] = Json2(atlas.ascender);
  j["descender"] = Json2(atlas.descender);
  // Rows rather than objects: a third of the size for the same data.
  j["glyph_fields"] = {"code", "x", "y", "w", "h", "bearing_x", "bearing_y", "advance"};
  // This reference points into `j`, and adding another key can move its elements, so the glyph
  // rows must be complete before the kerning keys are added.
  auto& glyphs = j["glyphs"] = nlohmann::ordered_json::array();
  for (const Glyph& g : atlas.glyphs) {
    // The values must stay in the order that "glyph_fields" announces.
    glyphs.push_back({static_cast<uint32_t>(g.code), g.x, g.y, g.w, g.h, g.bearing_x, g.bearing_y,
                      Json2(g.advance)});
  }
  j["kerning_fields"] = {"first", "second", "adjust"};
  auto& kerning = j["kerning"] = nlohmann::ordered_json::array();
  for (const KerningPair& k : atlas.kerning) {
    kerning.push_back(
        {static_cast<uint32_t>(k.first), static_cast<uint32_t>(k.second), Json2(k.adjust)});
  }
  // The key is left out for an empty chain, so a reader must accept its absence.
  if (!fallback.empty()) j["fallback"] = fallback;
  std::ofstream out(path, std::ios::binary);
  out << j.dump() << '\n';
  // A file that could not be opened also ends up here as false.
  return static_cast<bool>(out);
}

}  // namespace fontbake

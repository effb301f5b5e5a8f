// A signed-distance-field font: a glyph atlas texture plus metrics, read from
// "Fonts/<name>.json" next to its PNG. Metrics are in pixels of the size the
// font was baked at (`size`); a label scales them by its own size / `size`.
//   {"name": "Dosis", "texture": "Dosis.png", "format": "sdf_r8", "width": 512,
//    "height": 256, "size": 40, "spread": 5, "edge_value": 128,
//    "line_height": 50.56, "ascender": 41.08, "descender": -9.48,
//    "glyph_fields": ["code", "x", "y", "w", "h", "bearing_x", "bearing_y", "advance"],
//    "glyphs": [[65, 286, 85, 33, 40, -5, 35, 23.0], ...],
//    "kerning_fields": ["first", "second", "adjust"], "kerning": [[86, 65, -1.5], ...],
//    "fallback": ["MotoyaMaruberi"]}
// Glyph rects are in pixels from the texture's top-left corner; bearing_y is
// the height of the glyph box's top above the baseline. "fallback" (optional)
// names, in order, the fonts of the same folder that draw the characters this
// one lacks: an atlas holds only its own font's glyphs, so the Japanese glyphs
// live once, in the Japanese font, and every Latin font borrows them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/resources/sprite.h"
#include "platform/resources/sprite_atlas.h"
#include "platform/resources/texture_data.h"

namespace engine {

struct Glyph {
  char32_t code = 0;
  PixelRect rect;  // in the atlas, from its top-left corner
  Rect uv;         // as for Sprite::uv
  float bearing_x = 0.0f;
  float bearing_y = 0.0f;
  float advance = 0.0f;
};

struct Font {
  std::string name;
  // The distance field in every channel (r = g = b = a); the glyph edge is at
  // edge_value / 255.
  std::shared_ptr<const TextureData> texture;
  float size = 0.0f;
  float spread = 0.0f;
  float edge_value = 128.0f;
  float line_height = 0.0f;
  float ascender = 0.0f;
  float descender = 0.0f;
  std::unordered_map<char32_t, Glyph> glyphs;
  std::unordered_map<std::uint64_t, float> kerning;  // KerningKey(first, second) -> adjust
  std::vector<std::string> fallback_names;           // as the file lists them
  // The fallback fonts, loaded (by Resources::LoadFont) without fallbacks of
  // their own; the file's list is already the whole chain.
  std::vector<std::shared_ptr<const Font>> fallbacks;

  static constexpr std::uint64_t KerningKey(char32_t first, char32_t second) {
    return static_cast<std::uint64_t>(first) << 32 | static_cast<std::uint64_t>(second);
  }
  const Glyph* Find(char32_t code) const;
  bool Has(char32_t code) const { return glyphs.count(code) != 0; }
  float Kerning(char32_t first, char32_t second) const;
  // The glyph for `code` from this font or else the first fallback that has
  // it, and the font it comes from; nullptr when none has it.
  const Glyph* FindWithFallback(char32_t code, const Font*& from) const;
};

// Builds the font from its metrics, fetching the atlas it names from
// `texture_for`; the texture's channels are rewritten so each holds the distance. Logs one "ERROR:
// " line naming `name` and returns nullptr on bad JSON, missing or mistyped fields, a glyph outside
// the texture, a code point outside Unicode, or a size mismatch.
std::shared_ptr<Font> ParseFontJson(std::string_view json_text, const TextureSource& texture_for,
                                    const std::string& name);

}  // namespace engine

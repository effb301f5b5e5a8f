// A text label: a UTF-8 string drawn with a signed-distance-field font, on the
// interface canvas or at a world position (the floating points and praise
// words of a match).
//
// Where the text goes. On an object with a RectTransform the label fills that
// layout box (canvas units). Otherwise it lays out in its own box of
// `box_size` world units placed on the object by `box_pivot` (0.5, 0.5 centres
// the box on the object's position), and draws in the world by sorting layer
// and order like a sprite.
//
// Layout turns the text into glyph quads in the object's local space (box
// pivot at the origin, y up), using the font's advances, kerning, ascender,
// descender and line height scaled by font_size / font->size. Lines break at
// "\n"; with wrapping on, also at the last space that keeps the line inside the
// box, or between two characters when a word alone is wider than the box.
// Japanese, which has no spaces, breaks between characters, preferably after
// a phrase's "、" or "。", never before closing marks, the long-vowel mark or
// small kana, nor after an opening bracket. A character the font lacks comes from the first of
// the font's fallbacks that has it, scaled by font_size / that font's size on
// the same baseline (so every language's texts draw in any font); one that no
// font of the chain holds is drawn as U+FFFD, or "?" when the font lacks that
// too, so a missing glyph is seen, never dropped.
// Auto-size picks the largest size in [font_size_min, font_size_max] at which
// the whole text fits the box (shrink-to-fit), never going below the minimum.
//
// Layout runs lazily (Quads(), Bounds(), Layout()) after any setter changed
// something. Its buffers only grow: once they have held a text, laying out the
// same or a shorter one allocates nothing, and neither does SetText with a
// text no longer than the longest set before.
//
// Data (a component entry in a layout or template file; every key optional):
//   {"type": "TextLabel", "text": "Settings", "font": "Fonts/Quicksand",
//    "material": "Fonts/materials/Quicksand_Outline", "size": 48,
//    "auto_size": false, "size_min": 18, "size_max": 72, "wrap": true,
//    "align": "center", "valign": "middle",          // left|center|right, top|middle|bottom
//    "color": [1, 1, 1, 1],                          // channels 0..1, alpha = opacity
//    "gradient": "Gradients/PointsPositive", "vertex_gradient": true,
//    "outline_color": [0, 0, 0, 1], "outline_width": 0.1,
//    "line_spacing": 0,                              // extra, in font-size units
//    "box_size": [4, 1], "box_pivot": [0.5, 0.5],    // world labels only
//    "sorting_layer": "Effects", "order": 10}        // world labels only
// Resources named here are loaded through Resources::Shared(); one that is
// missing is logged by the loader and left as none (nothing is drawn).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/resources/color_gradient.h"
#include "platform/resources/font.h"
#include "platform/resources/material.h"
#include "platform/scene/component.h"

namespace engine {

class RectTransform;

enum class TextAlign : std::uint8_t { kLeft, kCenter, kRight };
enum class TextVAlign : std::uint8_t { kTop, kMiddle, kBottom };

// One glyph to draw. `rect` is in the label object's local space (lower-left
// corner and size); `uv` is the glyph's place in the font texture as for
// Sprite::uv (top-left corner, v down). Corner colours already combine the
// label's colour, its opacity and the vertex gradient.
struct GlyphQuad {
  Rect rect;
  Rect uv;
  Color top_left;
  Color top_right;
  Color bottom_left;
  Color bottom_right;
  char32_t code = 0;  // the character drawn (the replacement for a missing one)
  int line = 0;
  const Font* font = nullptr;  // whose atlas `uv` points into: the label's font or a fallback
};

class TextLabel : public Component {
 public:
  TextLabel() = default;

  // --- text and font
  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  const std::shared_ptr<const Font>& font() const { return font_; }
  void SetFont(std::shared_ptr<const Font> font);
  // The font material the renderer draws with (shader, softness); shared, not copied.
  const std::shared_ptr<const Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<const Material> material) { material_ = std::move(material); }

  float font_size() const { return font_size_; }
  void SetFontSize(float size);
  bool auto_size() const { return auto_size_; }
  void SetAutoSize(bool on);
  float font_size_min() const { return font_size_min_; }
  float font_size_max() const { return font_size_max_; }
  void SetAutoSizeRange(float min, float max);
  bool wrapping() const { return wrapping_; }
  void SetWrapping(bool on);
  float line_spacing() const { return line_spacing_; }
  void SetLineSpacing(float extra);
  TextAlign align() const { return align_; }
  TextVAlign valign() const { return valign_; }
  void SetAlignment(TextAlign h, TextVAlign v);

  // --- look
  Color color() const { return color_; }
  void SetColor(Color color);
  float opacity() const { return color_.a; }
  void SetOpacity(float alpha) { SetColor(color_.WithAlpha(alpha)); }
  // The four corner colours used while the vertex gradient is on. Setting a
  // preset copies its corners (and keeps the preset for reading back).
  const std::shared_ptr<const ColorGradient>& gradient_preset() const { return gradient_preset_; }
  void SetGradientPreset(std::shared_ptr<const ColorGradient> preset);
  const ColorGradient& gradient() const { return gradient_; }
  bool vertex_gradient() const { return vertex_gradient_; }
  void SetVertexGradient(bool on);
  Color outline_color() const { return outline_color_; }
  void SetOutlineColor(Color color) { outline_color_ = color; }
  // In distance-field units: 0 no outline, 1 the widest the field allows.
  float outline_width() const { return outline_width_; }
  void SetOutlineWidth(float width) { outline_width_ = width; }

  // --- world placement (ignored on the canvas)
  std::string sorting_layer = "Default";
  int sorting_order = 0;
  Vec2 box_size() const { return box_size_; }
  Vec2 box_pivot() const { return box_pivot_; }
  void SetBox(Vec2 size, Vec2 pivot);

  // --- layout results
  // The box the text is laid out in, local to the object.
  Rect LocalBox() const;
  // Lays out now if anything changed since the last layout.
  void Layout();
  const std::vector<GlyphQuad>& Quads();
  // The text block as laid out: from the left of its leftmost line to the end
  // of its widest, from the first line's ascender to the last line's
  // descender. This is what auto-size keeps inside the box. (Glyph quads reach
  // a little past it: they carry the distance field's margin.)
  Rect Bounds();
  // The font size the last layout used (differs from font_size() under auto-size).
  float used_font_size();
  int line_count();
  // Set when a change needs a new layout; the renderer may also clear caches by it.
  bool dirty() const { return dirty_; }
  // Marks the layout stale, for a layout box that changed size.
  void MarkDirty() { dirty_ = true; }

  void Load(const nlohmann::json& data) override;

 private:
  struct LineInfo {
    float width = 0.0f;
  };
  // Lays the text out at one size; returns false if it overflows the box.
  bool LayoutAt(float size, const Rect& box);
  float LineStart(float width, const Rect& box) const;
  const Glyph* GlyphFor(char32_t code, char32_t& drawn, const Font*& from) const;
  void Colorize();

  std::string text_;
  std::shared_ptr<const Font> font_;
  std::shared_ptr<const Material> material_;
  float font_size_ = 36.0f;
  float font_size_min_ = 18.0f;
  float font_size_max_ = 72.0f;
  float line_spacing_ = 0.0f;
  bool auto_size_ = false;
  bool wrapping_ = true;
  TextAlign align_ = TextAlign::kLeft;
  TextVAlign valign_ = TextVAlign::kTop;

  Color color_;
  std::shared_ptr<const ColorGradient> gradient_preset_;
  ColorGradient gradient_;
  bool vertex_gradient_ = false;
  Color outline_color_{0.0f, 0.0f, 0.0f, 1.0f};
  float outline_width_ = 0.0f;

  Vec2 box_size_{4.0f, 1.0f};
  Vec2 box_pivot_{0.5f, 0.5f};

  // Layout state and buffers, reused from one layout to the next.
  bool dirty_ = true;
  bool colors_dirty_ = true;
  float used_size_ = 0.0f;
  Rect bounds_;
  Rect laid_out_box_;
  std::vector<char32_t> codes_;
  std::vector<GlyphQuad> quads_;
  std::vector<LineInfo> lines_;
};

}  // namespace engine

#include "platform/ui/text_label.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/resources/json_read.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_json.h"
#include "platform/ui/utf8.h"

namespace engine {
namespace {

// Slack for comparing laid-out extents with the box, so a text that fits
// exactly is not wrapped or shrunk by rounding.
constexpr float kFitSlack = 1e-3f;
// Auto-size searches the size by halving; this many steps land within
// (max - min) / 2^steps of the best size.
constexpr int kAutoSizeSteps = 14;

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Japanese breaks between characters, except before the marks that may not
// begin a line (closing punctuation, the long-vowel mark, small kana) and
// after the ones that may not end it (opening brackets).
bool IsCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
         (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}
bool MayNotBeginLine(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"、。，．・：；？！ー～…‥）」』】〕〉》ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮ"
      U"ヵヶ!?,.:;)]}%";
  return kMarks.find(c) != std::u32string_view::npos;
}
bool MayNotEndLine(char32_t c) {
  static constexpr std::u32string_view kMarks = U"（「『【〔〈《([{";
  return kMarks.find(c) != std::u32string_view::npos;
}
// A line may break between `before` and `after` (neither a space).
bool CjkBreakBetween(char32_t before, char32_t after) {
  return (IsCjk(before) || IsCjk(after)) && !MayNotBeginLine(after) && !MayNotEndLine(before);
}
// After these a Japanese line ends best: a phrase closes there.
bool EndsPhrase(char32_t c) {
  return c == U'、' || c == U'。' || c == U'！' || c == U'？';
}

}  // namespace

void TextLabel::SetText(std::string_view text) {
  // Setting the same text again, even every frame, costs no new layout.
  if (text == text_) return;
  text_.assign(text.data(), text.size());
  dirty_ = true;
}

void TextLabel::SetFont(std::shared_ptr<const Font> font) {
  if (font == font_) return;
  font_ = std::move(font);
  dirty_ = true;
}

void TextLabel::SetFontSize(float size) {
  // Clamped before the comparison, so a repeated negative size matches the stored 0 and changes
  // nothing.
  size = std::max(size, 0.0f);
  if (size == font_size_) return;
  font_size_ = size;
  dirty_ = true;
}

void TextLabel::SetAutoSize(bool on) {
  if (on == auto_size_) return;
  auto_size_ = on;
  dirty_ = true;
}

void TextLabel::SetAutoSizeRange(float min, float max) {
  min = std::max(min, 0.0f);
  // The minimum wins over a smaller maximum: (30, 10) becomes 30 to 30. The search in Layout
  // relies on this order.
  max = std::max(max, min);
  font_size_min_ = min;
  font_size_max_ = max;
  dirty_ = true;
}

void TextLabel::SetWrapping(bool on) {
  if (on == wrapping_) return;
  wrapping_ = on;
  dirty_ = true;
}

void TextLabel::SetLineSpacing(float extra) {
  line_spacing_ = extra;
  dirty_ = true;
}

void TextLabel::SetAlignment(TextAlign h, TextVAlign v) {
  if (h == align_ && v == valign_) return;
  align_ = h;
  valign_ = v;
  dirty_ = true;
}

void TextLabel::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  colors_dirty_ = true;
}

void TextLabel::SetGradientPreset(std::shared_ptr<const ColorGradient> preset) {
  gradient_preset_ = std::move(preset);
  // The corners are copied into gradient_; a null preset leaves the earlier ones in place. They
  // show only while vertex_gradient_ is on.
  if (gradient_preset_) {
    gradient_.top_left = gradient_preset_->top_left;
    gradient_.top_right = gradient_preset_->top_right;
    gradient_.bottom_left = gradient_preset_->bottom_left;
    gradient_.bottom_right = gradient_preset_->bottom_right;
  }
  colors_dirty_ = true;
}

void TextLabel::SetVertexGradient(bool on) {
  if (on == vertex_gradient_) return;
  vertex_gradient_ = on;
  colors_dirty_ = true;
}

void TextLabel::SetBox(Vec2 size, Vec2 pivot) {
  box_size_ = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  box_pivot_ = pivot;
  dirty_ = true;
}

Rect TextLabel::LocalBox() const {
  // A layout box takes precedence; the size and pivot from SetBox count only for an object without
  // one.
  if (const RectTransform* rt = RectOf(object())) return rt->LocalRect();
  return {-box_pivot_.x * box_size_.x, -box_pivot_.y * box_size_.y, box_size_.x, box_size_.y};
}

const Glyph* TextLabel::GlyphFor(char32_t code, char32_t& drawn, const Font*& from) const {
  drawn = code;
  if (const Glyph* g = font_->FindWithFallback(code, from)) return g;
  from = font_.get();
  drawn = kReplacementCharacter;
  if (const Glyph* g = font_->Find(kReplacementCharacter)) return g;
  drawn = U'?';
  return font_->Find(U'?');
}

float TextLabel::LineStart(float width, const Rect& box) const {
  // A line wider than the box overhangs both sides equally: width 120 in a box 100 wide at x = -50
  // starts at -60.
  if (align_ == TextAlign::kCenter) return box.x + (box.width - width) * 0.5f;
  if (align_ == TextAlign::kRight) return box.x + box.width - width;
  return box.x;
}

bool TextLabel::LayoutAt(float size, const Rect& box) {
  quads_.clear();
  lines_.clear();
  const float scale = font_->size > 0.0f ? size / font_->size : 0.0f;
  const bool wrap = wrapping_ && box.width > 0.0f;
  const float max_width = box.width + kFitSlack;

  float pen = 0.0f;
  char32_t prev = 0;
  const Font* prev_font = nullptr;
  int line = 0;
  // Where the current line may break: the first quad of what moves down,
  // the pen there, and the line's width before it. A phrase break (a space,
  // or Japanese closing a phrase) is taken over a break between two Japanese
  // characters unless it would leave the line less than a third full.
  struct Break {
    std::size_t quad = 0;
    float pen = 0.0f;
    float width = 0.0f;
    bool valid = false;
  };
  Break phrase, between;
  char32_t last = 0;        // the line's last character, as written
  float line_width = 0.0f;  // right edge of the last visible glyph or advance
  bool line_empty = true;

  auto new_line = [&](float width) {
    lines_.push_back({width});
    ++line;
    pen = 0.0f;
    prev = 0;
    last = 0;
    phrase.valid = between.valid = false;
    line_width = 0.0f;
    line_empty = true;
  };

  for (char32_t c : codes_) {
    if (c == U'\n') {
      new_line(line_width);
      continue;
    }
    if (c == U'\r') continue;
    char32_t drawn = 0;
    const Font* from = font_.get();
    const Glyph* g = GlyphFor(c, drawn, from);
    if (!g) continue;
    // A fallback's metrics are in pixels of its own bake size.
    const float gscale = from == font_.get() || from->size <= 0.0f ? scale : size / from->size;
    // Kerning pairs exist only between two glyphs of one font.
    auto kerning = [&] {
      return prev && prev_font == from ? from->Kerning(prev, drawn) * gscale : 0.0f;
    };
    const bool space = c == U' ' || c == U'\t' || c == 0x3000;
    float x = pen + kerning();
    const float right = x + g->advance * gscale;
    const bool break_before = !space && !line_empty && last != 0 && CjkBreakBetween(last, c);
    if (wrap && !space && !line_empty && right > max_width) {
      const Break* at = nullptr;
      if (phrase.valid && (phrase.width >= max_width / 3.0f || !(break_before || between.valid)))
        at = &phrase;
      else if (!break_before && between.valid)
        at = &between;
      if (at) {
        // Move what follows the break down to a line of its own.
        const Break b = *at;
        lines_.push_back({b.width});
        ++line;
        for (std::size_t q = b.quad; q < quads_.size(); ++q) {
          quads_[q].rect.x -= b.pen;
          quads_[q].line = line;
        }
        pen -= b.pen;
        x = pen + kerning();
        line_width -= b.pen;
        phrase.valid = between.valid = false;
      } else {
        new_line(line_width);
        x = 0.0f;
      }
    } else if (break_before) {
      between = {quads_.size(), pen, line_width, true};
    }
    const float advance = g->advance * gscale;
    if (space) {
      if (!line_empty) {
        phrase = {quads_.size() + (g->rect.width > 0 && g->rect.height > 0 ? 1 : 0), x + advance,
                  line_width, true};
      }
    } else {
      line_empty = false;
      last = c;
    }
    if (g->rect.width > 0 && g->rect.height > 0) {
      GlyphQuad q;
      q.rect = {x + g->bearing_x * gscale, g->bearing_y * gscale - g->rect.height * gscale,
                g->rect.width * gscale, g->rect.height * gscale};
      q.uv = g->uv;
      q.code = drawn;
      q.line = line;
      q.font = from;
      quads_.push_back(q);
    }
    pen = x + advance;
    if (!space) line_width = pen;
    prev = drawn;
    prev_font = from;
    if (!space && EndsPhrase(c)) phrase = {quads_.size(), pen, line_width, true};
  }
  lines_.push_back({line_width});

  // Vertical placement: the block runs from the first line's ascender to the
  // last line's descender.
  const float ascender = font_->ascender * scale;
  const float descender = font_->descender * scale;
  const float step = font_->line_height * scale + line_spacing_ * size;
  const auto count = static_cast<float>(lines_.size());
  const float block = ascender - descender + (count - 1.0f) * step;
  float top = box.y + box.height;
  if (valign_ == TextVAlign::kMiddle) top = box.y + (box.height + block) * 0.5f;
  if (valign_ == TextVAlign::kBottom) top = box.y + block;
  const float first_baseline = top - ascender;

  float widest = 0.0f;
  float left = box.x + box.width;
  for (const LineInfo& l : lines_) {
    widest = std::max(widest, l.width);
    left = std::min(left, LineStart(l.width, box));
  }
  for (GlyphQuad& q : quads_) {
    q.rect.x += LineStart(lines_[static_cast<std::size_t>(q.line)].width, box);
    q.rect.y += first_baseline - static_cast<float>(q.line) * step;
  }
  bounds_ = {left, top - block, widest, block};
  return widest <= max_width && block <= box.height + kFitSlack;
}

// Each glyph gets the same four corner colours, so a gradient repeats on every glyph instead of
// running across the text. The gradient multiplies the label's colour, alpha included.
void TextLabel::Colorize() {
  const Color tl = vertex_gradient_ ? Multiply(color_, gradient_.top_left) : color_;
  const Color tr = vertex_gradient_ ? Multiply(color_, gradient_.top_right) : color_;
  const Color bl = vertex_gradient_ ? Multiply(color_, gradient_.bottom_left) : color_;
  const Color br = vertex_gradient_ ? Multiply(color_, gradient_.bottom_right) : color_;
  for (GlyphQuad& q : quads_) {
    q.top_left = tl;
    q.top_right = tr;
    q.bottom_left = bl;
    q.bottom_right = br;
  }
  colors_dirty_ = false;
}

void TextLabel::Layout() {
  // A layout box that changed size (a stretched panel, a new parent) also
  // calls for a new layout.
  if (!dirty_ && LocalBox() != laid_out_box_) dirty_ = true;
  if (dirty_) {
    dirty_ = false;
    // LayoutAt builds its quads without setting colours, so each new layout must be followed by
    // Colorize.
    colors_dirty_ = true;
    DecodeUtf8(text_, codes_);
    // Every character makes at most one quad and one line.
    if (quads_.capacity() < codes_.size()) quads_.reserve(codes_.size());
    if (lines_.capacity() < codes_.size() + 1) lines_.reserve(codes_.size() + 1);
    const Rect box = LocalBox();
    laid_out_box_ = box;
    // Without a usable font there are no quads and no lines, and the bounds shrink to a point at
    // the box's top-left corner.
    if (!font_ || font_->size <= 0.0f) {
      quads_.clear();
      lines_.clear();
      used_size_ = font_size_;
      bounds_ = {box.x, box.y + box.height, 0.0f, 0.0f};
    } else if (!auto_size_) {
      used_size_ = font_size_;
      LayoutAt(used_size_, box);
    } else if (LayoutAt(font_size_max_, box)) {
      used_size_ = font_size_max_;
    } else {
      // The largest size that fits: `lo` always fits (or is the minimum).
      float lo = font_size_min_;
      float hi = font_size_max_;
      // Stops once the gap is at most 0.01: a range of 64 gets there after 13 halvings, as 64 /
      // 8192 is about 0.008.
      for (int i = 0; i < kAutoSizeSteps && hi - lo > 0.01f; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (LayoutAt(mid, box)) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      used_size_ = lo;
      // The last size tried may have been one that did not fit, so the quads are built again for
      // the chosen size.
      LayoutAt(used_size_, box);
    }
  }
  if (colors_dirty_) Colorize();
}

// The reference is to the label's own vector, which the next layout rewrites.
const std::vector<GlyphQuad>& TextLabel::Quads() {
  Layout();
  return quads_;
}

Rect TextLabel::Bounds() {
  Layout();
  return bounds_;
}

float TextLabel::used_font_size() {
  Layout();
  return used_size_;
}

int TextLabel::line_count() {
  Layout();
  return static_cast<int>(lines_.size());
}

void TextLabel::Load(const nlohmann::json& data) {
  if (!data.is_object()) return;
  Resources& res = Resources::Shared();
  if (auto s = JsonString(data, "text")) SetText(*s);
  if (auto s = JsonString(data, "font")) SetFont(res.LoadFont(*s));
  if (auto s = JsonString(data, "material")) SetMaterial(res.LoadMaterial(*s));
  if (auto v = JsonNumber(data, "size")) SetFontSize(*v);
  if (auto b = JsonBool(data, "auto_size")) SetAutoSize(*b);
  SetAutoSizeRange(JsonNumber(data, "size_min").value_or(font_size_min_),
                   JsonNumber(data, "size_max").value_or(font_size_max_));
  if (auto b = JsonBool(data, "wrap")) SetWrapping(*b);
  if (auto v = JsonNumber(data, "line_spacing")) SetLineSpacing(*v);
  TextAlign h = align_;
  TextVAlign v = valign_;
  if (auto s = JsonString(data, "align")) {
    if (*s == "left") h = TextAlign::kLeft;
    if (*s == "center") h = TextAlign::kCenter;
    if (*s == "right") h = TextAlign::kRight;
  }
  if (auto s = JsonString(data, "valign")) {
    if (*s == "top") v = TextVAlign::kTop;
    if (*s == "middle") v = TextVAlign::kMiddle;
    if (*s == "bottom") v = TextVAlign::kBottom;
  }
  SetAlignment(h, v);
  if (auto c = JsonColor(data, "color")) SetColor(*c);
  if (auto s = JsonString(data, "gradient")) SetGradientPreset(res.LoadGradient(*s));
  if (auto b = JsonBool(data, "vertex_gradient")) SetVertexGradient(*b);
  if (auto c = JsonColor(data, "outline_color")) SetOutlineColor(*c);
  if (auto w = JsonNumber(data, "outline_width")) SetOutlineWidth(*w);
  SetBox(JsonVec2(data, "box_size").value_or(box_size_),
         JsonVec2(data, "box_pivot").value_or(box_pivot_));
  if (auto s = JsonString(data, "sorting_layer")) sorting_layer = *s;
  sorting_order = JsonIntOr(data, "order", sorting_order, "a text label");
}

}  // namespace engine

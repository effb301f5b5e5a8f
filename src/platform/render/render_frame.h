// The renderer's input: a plain list of what to draw this frame. The scene and
// the interface layer fill it; the renderer knows nothing of either. Pointers in
// it (textures, fonts, strings) must stay valid until Renderer::Draw returns.
//
// Coordinates: world items are in world units (y up), seen through the main
// camera; interface items are in canvas units (y up, origin at the canvas'
// lower-left corner), drawn on top of the world and its full-screen effects.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/effects_settings.h"

namespace engine {

class GpuTexture;
struct SdfFont;

// World sprites draw by sorting layer first, then by order within a layer.
// kOverInterface is still world space, but drawn after the interface canvas
// (and outside the full-screen effects): celebrations seen over a panel.
enum class SortingLayer : uint8_t {
  kBackground = 0,
  kDepthFar,
  kDepthMidFar,
  kDepthMid,
  kDepthMidNear,
  kDepthNear,
  kEffects,
  kOverInterface,
};
inline constexpr int kSortingLayerCount = 8;

// "Background", "DepthFar" ... "Effects", "OverInterface"; unknown names give
// kBackground.
SortingLayer SortingLayerFromName(std::string_view name);
std::string_view SortingLayerName(SortingLayer layer);

// How a quad's colour meets the picture below. Both are drawn by the same
// shader with premultiplied alpha, so they share batches.
enum class BlendMode : uint8_t { kAlpha, kAdditive };

// One picture inside a texture (an atlas entry): pixel rect from the texture's
// top-left corner, pivot as a fraction of the size from the lower-left corner,
// pixels per world unit, and slice borders (left, bottom, right, top) in pixels.
struct SpriteFrame {
  const GpuTexture* texture = nullptr;
  Rect rect;  // x, y from the top-left corner of the texture, in pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixels_per_unit = 100.0f;
  std::array<float, 4> border{0, 0, 0, 0};
};

enum class ImageMode : uint8_t {
  kSimple,  // the frame stretched over the size
  kSliced,  // corners kept, edges and centre stretched (9-slice)
  kTiled,   // the frame repeated at its natural size to fill the size
};

// Position, rotation (degrees, counter-clockwise) and scale about the pivot.
struct Transform2D {
  Vec2 position;
  float rotation = 0.0f;
  Vec2 scale{1.0f, 1.0f};
};

struct SpriteDraw {
  SpriteFrame frame;
  Transform2D transform;
  // Size before scale. Zero means the frame's natural size (pixels / pixels per
  // unit in the world, pixels on the canvas).
  Vec2 size;
  ImageMode mode = ImageMode::kSimple;
  Color tint;  // multiplied with the texture; alpha included
  float opacity = 1.0f;
  BlendMode blend = BlendMode::kAlpha;
  bool flip_x = false;
  bool flip_y = false;
  SortingLayer layer = SortingLayer::kBackground;  // world only
  int order = 0;                                   // world only
  // World only: the full-screen effects leave it as drawn, while whatever is
  // drawn after it still covers it.
  bool spared_by_effects = false;
};

enum class TextAlignH : uint8_t { kLeft, kCenter, kRight };
enum class TextAlignV : uint8_t { kTop, kMiddle, kBottom };

// A text drawn from a signed-distance-field glyph atlas.
struct TextDraw {
  const SdfFont* font = nullptr;
  std::string_view text;  // UTF-8; '\n' breaks lines
  // The box the text is laid out in: its pivot point sits at transform.position.
  Vec2 box_size;  // width 0 means no wrapping
  Vec2 box_pivot{0.5f, 0.5f};
  Transform2D transform;
  float font_size = 1.0f;  // em height in world or canvas units
  float line_spacing = 1.0f;
  TextAlignH align_h = TextAlignH::kCenter;
  TextAlignV align_v = TextAlignV::kMiddle;
  bool wrap = false;
  Color face_color;
  float opacity = 1.0f;
  // Four-corner gradient (top-left, top-right, bottom-left, bottom-right)
  // multiplied with the face colour over each glyph when enabled.
  bool vertex_gradient = false;
  std::array<Color, 4> gradient{};
  Color outline_color{0, 0, 0, 1};
  float outline_width = 0.0f;                   // 0..1 of the distance range
  float softness = 0.0f;                        // 0..1
  float face_dilate = 0.0f;                     // -1..1: thinner .. bolder
  SortingLayer layer = SortingLayer::kEffects;  // world only
  int order = 0;                                // world only
};

// One textured quad laid out ahead of time (an interface image's slice or
// tile, or one glyph of a text label): a rect in the run's local space (lower-
// left corner and size), its place in the texture (top-left corner, v down, in
// 0..1) and its corner colours (straight alpha).
struct QuadDraw {
  Rect rect;
  Rect uv;
  Color top_left;
  Color top_right;
  Color bottom_left;
  Color bottom_right;
};

// A run of quads of one texture drawn through one local-to-space transform:
// the interface's images and text labels arrive this way, already laid out,
// so the picture matches the layout the input and the tests see. Quads are
// RenderFrame::quads[first, first + count).
struct QuadRunDraw {
  enum class Shading : uint8_t { kSprite, kSdfText } shading = Shading::kSprite;
  const GpuTexture* texture = nullptr;  // nullptr: the white texture
  uint32_t first = 0;
  uint32_t count = 0;
  Transform2D transform;
  // Distance-field text only.
  Color outline_color{0, 0, 0, 1};
  float outline_width = 0.0f;  // 0..1 of the distance range
  float softness = 0.0f;
  float face_dilate = 0.0f;
  float spread = 5.0f;                          // atlas pixels from the edge to distance 0 or 1
  float units_per_texel = 1.0f;                 // local units one atlas pixel covers
  SortingLayer layer = SortingLayer::kEffects;  // world only
  int order = 0;                                // world only
};

// One particle of a system: centre, size (world units), rotation and colour.
struct Particle {
  Vec2 position;
  float size = 0.1f;
  float rotation = 0.0f;
  Color color;
};

// A particle system's live particles, drawn as one run of quads.
struct ParticlesDraw {
  SpriteFrame frame;
  const Particle* particles = nullptr;
  size_t count = 0;
  BlendMode blend = BlendMode::kAdditive;
  SortingLayer layer = SortingLayer::kEffects;
  int order = 0;
};

// The main camera: orthographic, size = half the visible height in world units.
struct CameraState {
  Vec2 position;
  Vec2 shake_offset;  // added to the position this frame
  float orthographic_size = 5.0f;
  Color background{0, 0, 0, 1};
};

// The interface canvas: a reference resolution scaled to the window. `match`
// blends between fitting the width (0) and the height (1) in log space.
struct CanvasState {
  Vec2 reference_size{720.0f, 1280.0f};
  float match = 0.5f;
  // Framebuffer pixels per canvas unit; when positive it replaces the match
  // rule, so the picture uses the interface layer's own scale.
  float scale = 0.0f;
};

// Interface items draw in the order given, after the world.
struct UiItem {
  enum class Kind : uint8_t { kImage, kText, kQuads } kind = Kind::kImage;
  SpriteDraw image;
  TextDraw text;
  QuadRunDraw quads;
};

struct RenderFrame {
  CameraState camera;
  CanvasState canvas;
  EffectsSettings effects;
  float time = 0.0f;  // seconds; drives animated effects
  std::vector<SpriteDraw> sprites;
  std::vector<TextDraw> texts;
  std::vector<ParticlesDraw> particles;
  std::vector<UiItem> ui;
  // World runs of laid-out quads (text labels placed in the world).
  std::vector<QuadRunDraw> world_quads;
  // The quads every run points into.
  std::vector<QuadDraw> quads;

  void Clear();
  void AddUiImage(const SpriteDraw& image) { ui.push_back({UiItem::Kind::kImage, image, {}, {}}); }
  void AddUiText(const TextDraw& text) { ui.push_back({UiItem::Kind::kText, {}, text, {}}); }
  void AddUiQuads(const QuadRunDraw& run) { ui.push_back({UiItem::Kind::kQuads, {}, {}, run}); }
};

}  // namespace engine

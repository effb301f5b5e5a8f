/*
 * Paints a small sprite atlas in memory, builds a font atlas, and composes the demo's scene from
 * both. LoadDemoAssets must succeed first; BuildDemoFrame then refills the caller's frame for a
 * given time. The scene depends only on that time and the balloon count, with hashed indices in
 * place of random numbers, so equal inputs give equal frames. The frame points into the assets for
 * particles and fonts, so they must stay alive and in place until it is drawn.
 */
#include "platform/render/demo/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/demo/sdf_font_builder.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 256;

// Pixels are stored row by row from the top, four bytes each. Set does not check x and y, so
// callers must stay within 0 to 255; colours are clamped, which lets the balloon's shine push
// values above 1.
struct Painter {
  std::vector<uint8_t> rgba = std::vector<uint8_t>(kAtlasSize * kAtlasSize * 4, 0);
  void Set(int x, int y, float r, float g, float b, float a) {
    uint8_t* p = &rgba[static_cast<size_t>((y * kAtlasSize + x) * 4)];
    p[0] = static_cast<uint8_t>(std::clamp(r, 0.0f, 1.0f) * 255.0f);
    p[1] = static_cast<uint8_t>(std::clamp(g, 0.0f, 1.0f) * 255.0f);
    p[2] = static_cast<uint8_t>(std::clamp(b, 0.0f, 1.0f) * 255.0f);
    p[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
  }
};

// Eases from 0 at e0 to 1 at e1. Passing the edges in reverse gives a falling curve: Smooth(1.0,
// 0.96, 0.98) has t = 0.5 and returns 0.5. The two edges must differ.
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Layout of the atlas (pixels from the top-left): sky strip, balloon, panel,
// tile, spark.
// Two clear pixels between pictures keep filtering from bleeding across.
const Rect kSkyRect{0, 0, 16, 128};
// The x offsets 20, 120, 188 and 224 are repeated in PaintAtlas, so a rectangle and its painting
// loop have to move together.
const Rect kBalloonRect{20, 0, 96, 120};
const Rect kPanelRect{120, 0, 64, 64};
const Rect kTileRect{188, 0, 32, 32};
// This picture ends at 224 + 32 = 256, exactly the atlas's right edge; anything wider needs a
// larger kAtlasSize.
const Rect kSparkRect{224, 0, 32, 32};

void PaintAtlas(Painter& p) {
  // Sky: deep blue at the top to a warm haze at the bottom.
  for (int y = 0; y < 128; ++y) {
    const float t = static_cast<float>(y) / 127.0f;
    for (int x = 0; x < 16; ++x) {
      p.Set(x, y, 0.20f + 0.75f * t, 0.42f + 0.45f * t, 0.85f - 0.05f * t, 1.0f);
    }
  }
  // Balloon: a white ellipse with soft shading and a shine, plus its knot, so
  // any tint reads as a glossy balloon.
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 96; ++x) {
      // Maps the pixel centre to ellipse coordinates, where d = 1 is the outline: centre (48, 52),
      // radii 44 and 50. Alpha fades from d = 0.96 to 1 to soften the edge.
      const float nx = (static_cast<float>(x) + 0.5f - 48.0f) / 44.0f;
      const float ny = (static_cast<float>(y) + 0.5f - 52.0f) / 50.0f;
      const float d = std::sqrt(nx * nx + ny * ny);
      float a = Smooth(1.0f, 0.96f, d);
      float shade =
          1.0f - 0.35f * Smooth(0.2f, 1.0f,
                                std::sqrt((nx + 0.3f) * (nx + 0.3f) + (ny + 0.35f) * (ny + 0.35f)));
      const float shine = Smooth(0.22f, 0.05f, std::hypot(nx + 0.38f, ny + 0.45f));
      // Knot below the ellipse.
      const float kx = std::abs(static_cast<float>(x) + 0.5f - 48.0f);
      // The knot widens downwards, from 2 pixels at row 100 to 14 at row 113. It overwrites alpha
      // and shade, so it also covers the ellipse's lowest rows.
      if (y >= 100 && y < 114 && kx < (static_cast<float>(y) - 98.0f) * 0.5f) {
        a = 1.0f;
        shade = 0.75f;
      }
      const float v = shade + shine * 0.6f;
      p.Set(20 + x, y, v, v, v, a);
    }
  }
  // Panel: a rounded white rectangle with a darker 12-pixel frame.
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Measures the distance outside a central square reaching 18 pixels each way. Straight sides
      // and round corners then share one test: 18 + 14 = 32 puts the outline on the picture's edge
      // with a corner radius of 14.
      const float cx = std::max(std::abs(static_cast<float>(x) + 0.5f - 32.0f) - 18.0f, 0.0f);
      const float cy = std::max(std::abs(static_cast<float>(y) + 0.5f - 32.0f) - 18.0f, 0.0f);
      const float d = std::hypot(cx, cy);
      const float a = Smooth(14.0f, 13.0f, d);
      const float v = d > 8.0f ? 0.55f : 1.0f;
      p.Set(120 + x, y, v, v, v, a);
    }
  }
  // Tile: a diamond pattern.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Summing the two axis distances makes the lines of equal d diamonds; 15.5 is the middle of
      // pixels 0 to 31.
      const float d =
          std::abs(static_cast<float>(x) - 15.5f) + std::abs(static_cast<float>(y) - 15.5f);
      const float v = d < 10.0f ? 1.0f : 0.6f;
      p.Set(188 + x, y, v, v * 0.9f, v * 0.7f, 1.0f);
    }
  }
  // Spark: a soft round dot.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.0f;
      // Corner pixels have d above 1, and the max keeps pow from getting a negative base, which
      // would give NaN with this exponent.
      const float a = std::pow(std::max(1.0f - d, 0.0f), 1.5f);
      p.Set(224 + x, y, 1.0f, 1.0f, 1.0f, a);
    }
  }
}

// Scrambles an index into a repeatable value from 0 to 1, both included. Unsigned arithmetic makes
// the overflow in the multiplications well defined.
float Hash(int i) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9E3779B9u + 0x7F4A7C15u;
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

// Seven colours against five depths share no common factor, so all 35 pairings appear before one
// repeats.
const Color kPalette[] = {
    Color::FromBytes(230, 57, 70),   Color::FromBytes(255, 183, 3),
    Color::FromBytes(42, 157, 143),  Color::FromBytes(69, 123, 230),
    Color::FromBytes(181, 23, 158),  Color::FromBytes(255, 112, 166),
    Color::FromBytes(128, 237, 153),
};

}  // namespace

// The sprites and the font keep pointers to textures inside `a`, so `a` must not be copied or
// moved afterwards. A false return can leave it partly filled.
bool LoadDemoAssets(DemoAssets& a, const std::string& font_path) {
  Painter painter;
  PaintAtlas(painter);
  a.atlas = GpuTexture::FromRgba(kAtlasSize, kAtlasSize, painter.rgba);
  a.sky = {&a.atlas, kSkyRect, {0.5f, 0.5f}, 100.0f, {0, 0, 0, 0}};
  // Inset the sky's rect by half a pixel so filtering never reaches the balloon.
  a.sky.rect = {4, 0.5f, 8, 127};
  a.balloon = {&a.atlas, kBalloonRect, {0.5f, 0.55f}, 100.0f, {0, 0, 0, 0}};
  // The 20-pixel borders contain the rounded corners, which start curving 14 pixels from the edge,
  // so slicing does not stretch them.
  a.panel = {&a.atlas, kPanelRect, {0.5f, 0.5f}, 100.0f, {20, 20, 20, 20}};
  a.tile = {&a.atlas, kTileRect, {0.5f, 0.5f}, 100.0f, {0, 0, 0, 0}};
  a.spark = {&a.atlas, kSparkRect, {0.5f, 0.5f}, 100.0f, {0, 0, 0, 0}};

  SdfFontAtlas font;
  // Every character the demo writes has to be in this list, including the plus sign of "+250".
  if (!BuildSdfFontAtlas(font_path,
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:!?x+-",
                         48.0f, 6.0f, font)) {
    return false;
  }
  a.font_texture = GpuTexture::FromAlpha(font.width, font.height, font.alpha);
  a.font = std::move(font.font);
  // Set after the move, which replaces the whole font and would overwrite an earlier pointer.
  a.font.texture = &a.font_texture;
  return a.atlas.Valid() && a.font_texture.Valid();
}

void BuildDemoFrame(DemoAssets& a, float time, int balloons, RenderFrame& frame) {
  frame.Clear();
  frame.time = time;
  frame.camera.position = {0, 0};
  frame.camera.shake_offset = {0, 0};
  frame.camera.background = {0.1f, 0.1f, 0.15f, 1.0f};

  // Sky over the whole view (aspect up to 1:1).
  SpriteDraw sky;
  sky.frame = a.sky;
  sky.size = {10.0f, 10.0f};
  sky.layer = SortingLayer::kBackground;
  frame.sprites.push_back(sky);

  // Balloons rise at five depths: far ones small and slow, near ones large.
  for (int i = 0; i < balloons; ++i) {
    const int depth = i % 5;
    const float scale = 0.45f + 0.2f * static_cast<float>(depth);
    const float speed = 0.4f + 0.25f * static_cast<float>(depth);
    // Inputs i * 3 + 1 and i * 3 + 2 never coincide, so x and height get separate hash values.
    const float x = -2.6f + 5.2f * Hash(i * 3 + 1);
    // Wraps the height into -6 up to 6, so a balloon leaving the top re-enters at the bottom. With
    // hash 0.5, speed 0.4 and time 20: 6 + 8 = 14, wrapped to 2, gives y = -4.
    const float y = std::fmod(Hash(i * 3 + 2) * 12.0f + time * speed, 12.0f) - 6.0f;
    SpriteDraw b;
    b.frame = a.balloon;
    b.transform = {{x + 0.15f * std::sin(time * 1.3f + static_cast<float>(i)), y},
                   8.0f * std::sin(time + static_cast<float>(i)),
                   {scale, scale}};
    b.tint = kPalette[static_cast<size_t>(i) % std::size(kPalette)];
    // Yields layer values 1 to 5, so renumbering SortingLayer would move the balloons to other
    // layers.
    b.layer = static_cast<SortingLayer>(1 + depth);
    b.order = i;
    frame.sprites.push_back(b);
  }

  // The landmark: a large pure red balloon on the nearest layer.
  const DemoLandmarks marks;
  SpriteDraw red;
  red.frame = a.balloon;
  // Pivots count from the bottom while atlas rows count from the top: row 52 of 120 becomes 68 /
  // 120, about 0.567. Only this copy changes; the other balloons keep 0.55.
  red.frame.pivot = {0.5f, (120.0f - 52.0f) / 120.0f};  // the centre of the ellipse
  red.transform = {marks.red_balloon_world, 0.0f, {1.6f, 1.6f}};
  red.tint = {1.0f, 0.0f, 0.0f, 1.0f};
  red.layer = SortingLayer::kDepthNear;
  // Balloon orders run from 0 to balloons - 1, so this remains the highest for counts up to 10000.
  red.order = 10000;
  frame.sprites.push_back(red);

  // A burst of sparks around a popped balloon, additive.
  a.particles.resize(80);
  for (size_t i = 0; i < a.particles.size(); ++i) {
    // Steps of 0.785 radians, about an eighth of a turn, form eight spokes, and the hash spreads
    // each by up to 0.6.
    const float angle = static_cast<float>(i) * 0.785f + Hash(static_cast<int>(i)) * 0.6f;
    // Each spark repeats every 1 / 0.8 = 1.25 seconds from its own hashed phase. At life 0.5 it is
    // 1.0 from the centre, 0.225 in size and half transparent.
    const float life = std::fmod(time * 0.8f + Hash(static_cast<int>(i) + 99), 1.0f);
    const float r = 0.3f + 1.4f * life;
    Particle& p = a.particles[i];
    p.position = {1.3f + std::cos(angle) * r, -1.8f + std::sin(angle) * r};
    p.size = 0.35f * (1.0f - life) + 0.05f;
    p.color =
        i % 2 == 0 ? Color{1.0f, 0.85f, 0.3f, 1.0f - life} : Color{1.0f, 0.4f, 0.8f, 1.0f - life};
  }
  ParticlesDraw burst;
  burst.frame = a.spark;
  burst.particles = a.particles.data();
  burst.count = a.particles.size();
  burst.layer = SortingLayer::kEffects;
  frame.particles.push_back(burst);

  // A world text floating over the burst.
  TextDraw plus;
  plus.font = &a.font;
  plus.text = "+250";
  plus.transform = {{1.3f, -0.6f}, 0.0f, {1.0f, 1.0f}};
  plus.font_size = 0.7f;
  plus.face_color = {1.0f, 1.0f, 1.0f, 1.0f};
  plus.outline_color = {0.3f, 0.1f, 0.5f, 1.0f};
  plus.outline_width = 0.5f;
  plus.layer = SortingLayer::kEffects;
  frame.texts.push_back(plus);

  // Interface: the title with an outline and a gradient, a score panel, and a
  // tiled strip along the bottom.
  TextDraw title;
  title.font = &a.font;
  title.text = "Brimblow";
  title.transform.position = marks.title_canvas;
  title.box_size = marks.title_size;
  title.font_size = 130.0f;
  title.face_color = {1.0f, 1.0f, 1.0f, 1.0f};
  title.vertex_gradient = true;
  title.gradient = {Color::FromBytes(255, 240, 120), Color::FromBytes(255, 200, 80),
                    Color::FromBytes(255, 90, 60), Color::FromBytes(230, 40, 120)};
  title.outline_color = Color::FromBytes(60, 20, 90);
  title.outline_width = 0.6f;
  title.face_dilate = 0.2f;
  frame.AddUiText(title);

  SpriteDraw panel;
  panel.frame = a.panel;
  panel.mode = ImageMode::kSliced;
  panel.transform.position = {360.0f, 960.0f};
  panel.size = {420.0f, 110.0f};
  panel.tint = Color::FromBytes(40, 60, 120, 255);
  frame.AddUiImage(panel);

  TextDraw score;
  score.font = &a.font;
  score.text = "Score 12345";
  score.transform.position = {360.0f, 960.0f};
  // Text and panel share the centre (360, 960); this box leaves 10 units free on every side of the
  // 420 by 110 panel.
  score.box_size = {400.0f, 90.0f};
  score.font_size = 56.0f;
  score.face_color = {1.0f, 1.0f, 1.0f, 1.0f};
  score.outline_color = {0.0f, 0.0f, 0.0f, 1.0f};
  score.outline_width = 0.3f;
  frame.AddUiText(score);

  SpriteDraw strip;
  strip.frame = a.tile;
  strip.mode = ImageMode::kTiled;
  // A pivot in the lower-left corner lets position (0, 0) and the size describe the strip directly
  // from the canvas corner.
  strip.frame.pivot = {0.0f, 0.0f};
  strip.transform.position = {0.0f, 0.0f};
  strip.size = {720.0f, 48.0f};
  strip.tint = Color::FromBytes(120, 200, 255);
  frame.AddUiImage(strip);
}

// Each entry starts from fresh settings, so effects do not pile up from one to the next. The names
// become screenshot file names and bench row labels, so they must be unique and valid in a path.
// The first entry has nothing switched on and is the baseline for the others.
std::vector<DemoEffect> DemoEffects() {
  std::vector<DemoEffect> out;
  out.push_back({"none", {}});
  EffectsSettings snow;
  snow.snow.enabled = true;
  out.push_back({"snow", snow});
  EffectsSettings rain;
  rain.rain.enabled = true;
  rain.lens_drops.enabled = true;
  out.push_back({"rain", rain});
  EffectsSettings night;
  night.glow.enabled = true;
  out.push_back({"glow", night});
  EffectsSettings tv;
  tv.old_tv.enabled = true;
  out.push_back({"tv", tv});
  EffectsSettings pulp;
  // This entry combines two effects under one name, as rain does with its lens drops.
  pulp.pencil.enabled = true;
  pulp.cell_shading.enabled = true;
  out.push_back({"pencil", pulp});
  return out;
}

}  // namespace engine

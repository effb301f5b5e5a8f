// The renderer's test scene: a sky gradient, tinted balloons at five depths
// from a texture made in code, a sliced panel and a tiled strip on the
// interface, SDF texts from a font atlas made at start, and a particle burst.
// The demo program shows it; the desktop tests read its pixels back.
#pragma once

#include <string>
#include <vector>

#include "platform/render/render_frame.h"
#include "platform/render/sdf_text.h"
#include "platform/render/texture.h"

namespace engine {

struct DemoAssets {
  GpuTexture atlas;
  GpuTexture font_texture;
  SdfFont font;
  SpriteFrame sky;
  SpriteFrame balloon;
  SpriteFrame panel;  // sliced
  SpriteFrame tile;   // tiled
  SpriteFrame spark;  // particles
  std::vector<Particle> particles;
};

// Where the scene puts its landmarks, for pixel checks.
struct DemoLandmarks {
  Vec2 red_balloon_world{-1.1f, 1.2f};  // centre of a large pure red balloon
  Vec2 title_canvas{360.0f, 1140.0f};   // centre of the title text
  Vec2 title_size{600.0f, 150.0f};
};

// Needs a current GL context; the font is read from `font_path`.
bool LoadDemoAssets(DemoAssets& assets, const std::string& font_path);

// Fills the frame for a moment of the scene (seconds). `balloons` sets how
// many balloons rise besides the landmarks, for the benchmark.
void BuildDemoFrame(DemoAssets& assets, float time, int balloons, RenderFrame& frame);

// One named effect setting per effect theme, plus "none".
struct DemoEffect {
  std::string name;
  EffectsSettings settings;
};
std::vector<DemoEffect> DemoEffects();

inline constexpr const char* kDemoFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

}  // namespace engine

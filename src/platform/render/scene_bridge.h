// Fills the renderer's frame from the scene each frame and draws it: the
// engine calls Draw after the frame's updates.
//
// What it takes from the scene:
//  - every SpriteRenderer on an active object whose sprite resolves: its
//    picture (texture, rect, pivot, pixels per unit, slice borders), tint,
//    sorting layer and order, and the object's world position, rotation and
//    scale;
//  - the main camera: orthographic size, position (its shake moves the
//    position itself) and background colour; the aspect is the framebuffer's;
//  - the main camera's full-screen effects with their settings.
// Pictures the resource loader holds on the CPU are uploaded on first use and
// kept by texture identity, so each texture crosses to the GPU once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/engine/engine.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"

namespace engine {

class SpriteRenderer;
struct Sprite;

// Where a sprite's pixels are: a texture already on the GPU, or RGBA pixels
// on the CPU (rows from the top, straight alpha) with an identity that stays
// the same for the texture's whole life.
struct SpriteSource {
  const GpuTexture* gpu_texture = nullptr;
  std::uint32_t texture_id = 0;
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;

  Rect rect;  // pixels from the texture's top-left corner
  Vec2 pivot{0.5f, 0.5f};
  float pixels_per_unit = 100.0f;
  std::array<float, 4> border{0, 0, 0, 0};  // left, bottom, right, top
};

// The placement and pixels of a sprite from the resource loader.
SpriteSource SpriteSourceFrom(const Sprite& sprite);

// Resolves a sprite renderer's picture; false when it has none to draw.
using SpriteResolver = std::function<bool(const SpriteRenderer&, SpriteSource&)>;

class SceneBridge : public SceneRenderer {
 public:
  explicit SceneBridge(Renderer& renderer) : renderer_(renderer) {}

  void set_sprite_resolver(SpriteResolver resolver) { resolver_ = std::move(resolver); }
  void set_framebuffer_size(int width, int height) {
    framebuffer_width_ = width;
    framebuffer_height_ = height;
  }
  // Builds the frame from the scene and draws it.
  void Draw(const Scene& scene, const Camera* camera) override;
  // Only builds the frame (for tests and the benchmark).
  void Build(const Scene& scene, const Camera* camera, RenderFrame& frame);

  const RenderFrame& LastFrame() const { return frame_; }
  size_t UploadedTextures() const { return textures_.size(); }

 private:
  const GpuTexture* TextureFor(const SpriteSource& source);

  Renderer& renderer_;
  SpriteResolver resolver_;
  RenderFrame frame_;
  std::unordered_map<std::uint32_t, GpuTexture> textures_;
  int framebuffer_width_ = 1;
  int framebuffer_height_ = 1;
};

}  // namespace engine

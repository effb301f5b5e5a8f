// The OpenGL ES 2 renderer: draws one RenderFrame into the current context's
// window. Order of a frame:
//   1. the world (sprites, texts, particles) sorted by sorting layer, then
//      order, then submission, through the main camera; into an offscreen
//      target when a full-screen effect is on, else straight to the window;
//   2. the enabled full-screen effects, the last one writing to the window;
//   3. the interface canvas, in the order given, on top;
//   4. a requested screenshot, read back before the buffers swap.
// Quads in a row share one draw call while their textures fit in the texture
// units of one batch (up to eight), sprites and texts alike.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/effects.h"
#include "platform/render/png_writer.h"
#include "platform/render/render_frame.h"
#include "platform/render/shaders.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/texture.h"
#include "platform/render/view.h"

namespace engine {

class Renderer {
 public:
  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs a current OpenGL ES 2 context; false when a shader or buffer fails.
  bool Init();
  bool Ready() const { return ready_; }

  // Draws the frame into a framebuffer of this size in pixels.
  void Draw(const RenderFrame& frame, int framebuffer_width, int framebuffer_height);

  // The next Draw reads its picture back; TakeScreenshot hands it over once.
  void RequestScreenshot() { screenshot_requested_ = true; }
  bool TakeScreenshot(PixelImage& out);

  const RenderStats& LastStats() const { return stats_; }
  // How many textures one draw call may sample, 1..TextureUnits(). The
  // default is every unit (up to eight), two on a software rasteriser. One
  // gives a draw call per run of one texture: the picture does not change,
  // only the number of calls.
  void SetTexturesPerBatch(int textures) { batch_.SetTextureLimit(textures); }
  int TexturesPerBatch() const { return batch_.TextureLimit(); }
  int DefaultTexturesPerBatch() const { return default_textures_per_batch_; }
  int TextureUnits() const { return batch_.TextureUnits(); }
  // A 1x1 white texture: draws with no texture use it, so they batch.
  const GpuTexture& White() const { return white_; }
  const char* GlRendererName() const;

 private:
  struct WorldItem {
    uint8_t layer;
    int order;
    uint32_t sequence;
    uint8_t kind;  // 0 sprite, 1 text, 2 particles, 3 quad run
    uint32_t index;
  };
  // The world items under the interface, or (over_interface) those of
  // SortingLayer::kOverInterface, drawn after it. `effects`: the picture goes
  // through the full-screen effects, so spared sprites leave their mask.
  void DrawWorld(const RenderFrame& frame, const WorldView& view, bool over_interface,
                 bool effects);
  void DrawInterface(const RenderFrame& frame, const CanvasView& view);

  bool ready_ = false;
  int default_textures_per_batch_ = 1;
  ShaderLibrary shaders_;
  SpriteBatch batch_;
  EffectsPipeline effects_;
  GpuTexture white_;
  std::vector<WorldItem> items_;
  RenderStats stats_;
  bool screenshot_requested_ = false;
  bool screenshot_ready_ = false;
  PixelImage screenshot_;
};

}  // namespace engine

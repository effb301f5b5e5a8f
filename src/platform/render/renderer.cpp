/*
 * Turns a frame's draw lists into GL calls through one shared batch: each pass emits its quads,
 * adds their count to the stats, then flushes. Init must succeed first; otherwise Draw only resets
 * the stats. Draw picks and clears the target, then runs the lower world items, the effects, the
 * interface and the world items above it. A screenshot takes two steps: a request makes the next
 * Draw fill the picture, and a later call moves it out.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/render/gl_util.h"
#include "platform/render/quad_builder.h"
#include "platform/render/sdf_text.h"

namespace engine {
namespace {

// Software rasterisers shade every branch of the quad program's texture
// fetch, so each texture a batch may sample costs a fetch on every pixel.
// They get batches of two textures: a few more draw calls, far less filling.
constexpr int kSoftwareTexturesPerBatch = 2;

// Looks for a substring because the driver's string can hold more than the rasteriser's name. The
// match is case-sensitive.
bool IsSoftwareRasterizer(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader"}) {
    if (renderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool Renderer::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = GpuTexture::FromRgba(1, 1, white);
  // The batch goes first because the shaders are set up for its number of texture units. The chain
  // stops at the first failure, leaving the later parts uninitialised.
  ready_ =
      batch_.Init() && shaders_.Init(batch_.TextureUnits()) && effects_.Init() && white_.Valid();
  if (!ready_) std::fprintf(stderr, "ERROR: the renderer could not start\n");
  // A software rasteriser with 8 units gets min(2, 8) = 2 textures per batch; one with a single
  // unit keeps 1.
  default_textures_per_batch_ = IsSoftwareRasterizer(GlRendererName())
                                    ? std::min(kSoftwareTexturesPerBatch, batch_.TextureUnits())
                                    : batch_.TextureUnits();
  batch_.SetTextureLimit(default_textures_per_batch_);
  CheckGlError("Renderer::Init");
  return ready_;
}

const char* Renderer::GlRendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  return name != nullptr ? reinterpret_cast<const char*>(name) : "unknown";
}

void Renderer::Draw(const RenderFrame& frame, int framebuffer_width, int framebuffer_height) {
  stats_ = {};
  if (!ready_) return;
  const int w = std::max(framebuffer_width, 1), h = std::max(framebuffer_height, 1);
  const Vec2 fb{static_cast<float>(w), static_cast<float>(h)};

  // BeginScene runs only when some effect is enabled. If it returns false, the frame is drawn
  // straight to the window and Finish is skipped.
  const bool effects = frame.effects.AnyEnabled() && effects_.BeginScene(w, h);
  if (!effects) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
  }
  const Color bg = frame.camera.background;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  // Both world passes share this view, so items over the interface line up with those under it.
  const WorldView world = MakeWorldView(frame.camera, fb);
  DrawWorld(frame, world, false, effects);
  if (effects) stats_.effect_draw_calls = effects_.Finish(frame.effects, frame.time, shaders_);
  DrawInterface(frame, MakeCanvasView(frame.canvas, fb));
  DrawWorld(frame, world, true, false);
  stats_.draw_calls = stats_.world_draw_calls + stats_.effect_draw_calls + stats_.ui_draw_calls;

  if (screenshot_requested_) {
    screenshot_requested_ = false;
    screenshot_.width = w;
    screenshot_.height = h;
    screenshot_.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, screenshot_.rgba.data());
    // GL reads from the bottom row; pictures are stored from the top. What the
    // player sees is opaque, whatever the window's alpha holds.
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps row y with row h - 1 - y. With h = 5, rows 0 and 4 then 1 and 3 change places, and row
    // 2 stays.
    for (int y = 0; y < h / 2; ++y) {
      uint8_t* a = &screenshot_.rgba[static_cast<size_t>(y) * row];
      uint8_t* b = &screenshot_.rgba[static_cast<size_t>(h - 1 - y) * row];
      std::memcpy(tmp.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < screenshot_.rgba.size(); i += 4)
      screenshot_.rgba[i] = 255;
    screenshot_ready_ = true;
  }
  shaders_.EndFrame();
  CheckGlError("Renderer::Draw");
}

// Moves the picture out, so a second call returns false until another requested Draw. On false,
// `out` is left untouched.
bool Renderer::TakeScreenshot(PixelImage& out) {
  if (!screenshot_ready_) return false;
  out = std::move(screenshot_);
  screenshot_ = {};
  screenshot_ready_ = false;
  return true;
}

void Renderer::DrawWorld(const RenderFrame& frame, const WorldView& view, bool over_interface,
                         bool effects) {
  items_.clear();
  uint32_t sequence = 0;
  for (uint32_t i = 0; i < frame.sprites.size(); ++i) {
    const SpriteDraw& s = frame.sprites[i];
    items_.push_back({static_cast<uint8_t>(s.layer), s.order, sequence++, 0, i});
  }
  for (uint32_t i = 0; i < frame.texts.size(); ++i) {
    const TextDraw& t = frame.texts[i];
    items_.push_back({static_cast<uint8_t>(t.layer), t.order, sequence++, 1, i});
  }
  for (uint32_t i = 0; i < frame.particles.size(); ++i) {
    const ParticlesDraw& p = frame.particles[i];
    items_.push_back({static_cast<uint8_t>(p.layer), p.order, sequence++, 2, i});
  }
  for (uint32_t i = 0; i < frame.world_quads.size(); ++i) {
    const QuadRunDraw& q = frame.world_quads[i];
    items_.push_back({static_cast<uint8_t>(q.layer), q.order, sequence++, 3, i});
  }
  std::erase_if(items_, [over_interface](const WorldItem& item) {
    return (item.layer == static_cast<uint8_t>(SortingLayer::kOverInterface)) != over_interface;
  });
  if (items_.empty()) return;
  // std::sort does not keep equal items in order, so the sequence settles ties: at the same layer
  // and order, sprites come before texts, then particles, then quad runs.
  std::sort(items_.begin(), items_.end(), [](const WorldItem& a, const WorldItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  const GLuint white = white_.Id();
  // Spared sprites only matter where effects will run; elsewhere they batch
  // with the rest.
  const bool mask = !over_interface && effects;
  for (const WorldItem& item : items_) {
    // Set again for each item before its quads are emitted, so one sprite's flag does not carry
    // over to the next item.
    batch_.SetSpared(mask && item.kind == 0 && frame.sprites[item.index].spared_by_effects);
    switch (item.kind) {
      case 0:
        EmitSprite(batch_, frame.sprites[item.index], DrawSpace::kWorld, white);
        break;
      case 1:
        EmitText(batch_, frame.texts[item.index], view.pixels_per_unit);
        break;
      case 2:
        EmitParticles(batch_, frame.particles[item.index], white);
        break;
      default:
        EmitQuadRun(batch_, frame.world_quads[item.index], frame.quads, view.pixels_per_unit,
                    white);
        break;
    }
  }
  batch_.SetSpared(false);
  // Added rather than assigned, because Draw runs this pass twice in a frame.
  stats_.quads += static_cast<int>(batch_.QuadCount());
  stats_.world_draw_calls += batch_.Flush(view.projection, shaders_);
}

void Renderer::DrawInterface(const RenderFrame& frame, const CanvasView& view) {
  const GLuint white = white_.Id();
  for (const UiItem& item : frame.ui) {
    switch (item.kind) {
      case UiItem::Kind::kImage:
        EmitSprite(batch_, item.image, DrawSpace::kCanvas, white);
        break;
      case UiItem::Kind::kText:
        EmitText(batch_, item.text, view.scale);
        break;
      case UiItem::Kind::kQuads:
        // Runs get an off-screen test here; images and texts are emitted without one.
        if (QuadRunOnCanvas(item.quads, frame.quads, view.size)) {
          EmitQuadRun(batch_, item.quads, frame.quads, view.scale, white);
        }
        break;
    }
  }
  stats_.quads += static_cast<int>(batch_.QuadCount());
  stats_.ui_draw_calls = batch_.Flush(view.projection, shaders_);
}

}  // namespace engine

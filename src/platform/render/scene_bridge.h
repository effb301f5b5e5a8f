// Fills the renderer's frame from the scene each frame and draws it: the
// engine calls Draw after the frame's updates.
//
// What it takes from the scene:
//  - every SpriteRenderer on an active object whose sprite resolves (the
//    loaded sprite the game gave it, else the resolver, else its name): its
//    picture (texture, rect, pivot, pixels per unit, slice borders), tint,
//    sorting layer and order, and the object's world position, rotation and
//    scale;
//  - every particle system on an active object with live particles: one run
//    of quads of its sprite (or its material's, tinted by the material),
//    additive or alpha, on its sorting layer and order;
//  - the main camera: orthographic size, position (its shake moves the
//    position itself) and background colour; the aspect is the framebuffer's;
//  - the main camera's full-screen effects with their settings;
//  - every text label placed in the world (no layout box, not under a
//    canvas), by sorting layer and order like a sprite;
//  - every interface canvas on an active root object, drawn on top: its
//    active elements in hierarchy order (a parent before its children, earlier
//    siblings first), each image's slices or tiles and each text label's
//    glyphs exactly as the interface layer laid them out, at the canvas's own
//    scale.
// Without a resolver a sprite renderer's name is read as "<atlas>/<sprite>"
// ("Atlas/AtlasUI/tutorial_hand") or as a whole texture ("Logos/Studio"),
// through the shared resource loader, and remembered by name.
// Pictures the resource loader holds on the CPU are uploaded on first use and
// kept by texture identity, so each texture crosses to the GPU once; the
// loader's CPU copy is let go after the upload (and read again by a bridge
// that needs it later: a restored WebGL context). What draws nothing uploads
// nothing: a picture or sprite faded out to nothing, an interface element
// wholly off the canvas. A large texture whose first frame draws sprites of
// one band of its rows (a first frame showing one sky of an atlas) sends that
// band first, and the whole texture the next frame it is drawn in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/render_frame.h"
#include "platform/render/renderer.h"
#include "platform/ui/image.h"

namespace engine {

class SpriteRenderer;
class TextLabel;
class SceneObject;
struct Sprite;
struct TextureData;

// Where a sprite's pixels are: a texture already on the GPU, RGBA pixels on
// the CPU (rows from the top, straight alpha), or a loaded texture (`data`)
// that has them or can read them again, with an identity that stays the same
// for the texture's whole life.
struct SpriteSource {
  const GpuTexture* gpu_texture = nullptr;
  std::uint32_t texture_id = 0;
  int width = 0;
  int height = 0;
  const std::uint8_t* rgba = nullptr;
  const TextureData* data = nullptr;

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
  // A texture on the GPU: the whole of it, or until it is drawn in a later
  // frame, the band of rows its first frame drew (a loader's texture only).
  struct Uploaded {
    GpuTexture whole;
    GpuTexture band;
    int band_top = 0;        // the texture row that is the band's first
    std::int64_t frame = 0;  // the frame it was first drawn in
    bool failed = false;
  };
  // The GPU copy of a picture's texture. `rows` (texture pixels from the
  // top) is what the draw samples, null for all of it; the texture given
  // may then hold only those rows, and `rows_cut` (when not null) is how
  // many rows its top lacks.
  const GpuTexture* TextureFor(const SpriteSource& source, const Rect* rows, float* rows_cut);
  const GpuTexture* TextureFor(const TextureData& texture);
  GpuTexture UploadWhole(const SpriteSource& source);
  // The loaded sprite the game assigned, else the resolver, else the name.
  bool ResolveSprite(const SpriteRenderer& renderer, SpriteSource& out);
  bool ResolveByName(const SpriteRenderer& renderer, SpriteSource& out);
  void AddParticles(const Scene& scene, RenderFrame& frame);
  void AddWorldSprites(const Scene& scene, RenderFrame& frame);
  void AddWorldTexts(const Scene& scene, RenderFrame& frame);
  void AddCanvas(const SceneObject& object, RenderFrame& frame);
  void AddImage(const SceneObject& object, const class Image& image, RenderFrame& frame);
  // Fills label_runs_ with a label's glyphs placed by `transform`, one run
  // per font atlas they come from (the label's font, then its fallbacks);
  // `on_canvas`: only the runs that reach the canvas. False when it draws
  // nothing.
  bool AddLabelQuads(TextLabel& label, RenderFrame& frame, const Transform2D& transform,
                     bool on_canvas);

  Renderer& renderer_;
  SpriteResolver resolver_;
  RenderFrame frame_;
  std::unordered_map<std::uint32_t, Uploaded> textures_;
  std::int64_t frames_built_ = 0;
  // Sprites resolved by name (none when the name resolves to nothing).
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_by_name_;
  std::vector<ImageQuad> image_quads_;     // scratch, reused every frame
  std::vector<QuadRunDraw> label_runs_;    // scratch: the runs of one label
  std::vector<Particle> particle_buffer_;  // every drawn particle of the frame
  std::vector<size_t> particle_firsts_;    // where each system's run starts
  int framebuffer_width_ = 1;
  int framebuffer_height_ = 1;
  Vec2 canvas_size_;  // of the canvas being added, in canvas units
};

}  // namespace engine

// Collects textured quads and draws them in as few calls as possible. The
// caller submits in drawing order (sorted by layer and order) and that order
// is kept: quads that follow each other share one draw call while their
// textures fit in the texture units of one batch (up to eight). Sprites and
// SDF text share one program, told apart per vertex, and every quad uses the
// same premultiplied blend, so only a texture that no longer fits breaks a
// batch. Each batch draws with the program variant for its texture count and
// materials, so a batch of one texture costs per pixel what it always did.
//
// Quads added while SetSpared(true) holds form batches of their own: they
// blend their colour as every quad does, but clear the alpha they cover
// instead of adding to it. Drawn over an opaque picture, the alpha left is
// then 1 less the spared quads' coverage that nothing drawn later hides: the
// mask the full-screen effects read to leave those pixels as drawn.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/view.h"

namespace engine {

// One corner of a quad. Sprites use position, uv and colour; SDF text also
// reads the outline colour and params (dilate, outline width, softness, edge
// width in distance units per screen pixel). `sampler` is filled by the batch:
// the texture unit of the quad's texture and its material.
struct QuadVertex {
  float x, y;
  float u, v;
  uint8_t color[4];    // premultiplied
  uint8_t outline[4];  // premultiplied
  float params[4];
  uint8_t sampler[4];  // texture unit, material, unused, unused
};

enum class QuadMaterial : uint8_t { kSprite, kSdfText };

// What every OpenGL ES 2 device offers to a fragment shader, and what the
// quad program is built for at most.
inline constexpr int kMaxBatchTextures = 8;

// Per-frame counters, for tests and the benchmark.
struct RenderStats {
  int draw_calls = 0;         // every glDrawElements/glDrawArrays of the frame
  int world_draw_calls = 0;   // sprites, texts and particles of the world
  int effect_draw_calls = 0;  // full-screen effect passes and the final copy
  int ui_draw_calls = 0;      // the interface canvas
  int quads = 0;              // quads submitted by world and interface
};

class ShaderLibrary;

class SpriteBatch {
 public:
  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Needs a current context: reads how many texture units a fragment shader
  // may sample (at most kMaxBatchTextures are used).
  bool Init();
  int TextureUnits() const { return texture_units_; }
  // How many textures one batch may bind, 1..TextureUnits(); 1 draws each run
  // of one texture on its own, as a plain batcher would.
  void SetTextureLimit(int textures);
  int TextureLimit() const { return texture_limit_; }

  // Adds one quad of this material and texture; the corners run bottom-left,
  // bottom-right, top-right, top-left.
  void AddQuad(QuadMaterial material, GLuint texture, const QuadVertex (&corners)[4]);
  // Whether the quads added from now on are spared by the effects (above).
  void SetSpared(bool spared) { spared_ = spared; }
  size_t QuadCount() const { return vertices_.size() / 4; }
  // Draws everything collected since the last flush; returns the draw calls made.
  int Flush(const Mat4& projection, const ShaderLibrary& shaders);

 private:
  struct Batch {
    std::array<GLuint, kMaxBatchTextures> textures{};
    int texture_count = 0;
    bool has_text = false;  // needs the program with the SDF text material
    bool spared = false;
    size_t first_quad = 0;
    size_t quad_count = 0;
  };
  // The unit of `texture` in the open batch, opening a new batch when the
  // texture does not fit.
  uint8_t UnitFor(GLuint texture);

  std::vector<QuadVertex> vertices_;
  std::vector<Batch> batches_;
  GLuint vertex_buffer_ = 0;
  GLuint index_buffer_ = 0;
  int texture_units_ = 1;
  int texture_limit_ = 1;
  // The texture and unit of the last quad: runs of one texture skip the search.
  GLuint last_texture_ = 0;
  uint8_t last_unit_ = 0;
  bool spared_ = false;
};

}  // namespace engine

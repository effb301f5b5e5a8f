// Collects textured quads and draws them in as few calls as possible: quads
// that follow each other with the same material and texture share one draw
// call. The caller submits in drawing order (sorted by layer and order).
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "platform/render/view.h"

namespace engine {

// One corner of a quad. Sprites use position, uv and colour; SDF text also
// reads the outline colour and params (dilate, outline width, softness, edge
// width in distance units per screen pixel).
struct QuadVertex {
  float x, y;
  float u, v;
  uint8_t color[4];    // premultiplied
  uint8_t outline[4];  // premultiplied
  float params[4];
};

enum class QuadMaterial : uint8_t { kSprite, kSdfText };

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

  bool Init();
  // Room for one more quad of this material and texture: fill the four corners
  // (bottom-left, bottom-right, top-right, top-left).
  QuadVertex* AddQuad(QuadMaterial material, GLuint texture);
  size_t QuadCount() const { return vertices_.size() / 4; }
  // Draws everything collected since the last flush; returns the draw calls made.
  int Flush(const Mat4& projection, const ShaderLibrary& shaders);

 private:
  struct Batch {
    QuadMaterial material;
    GLuint texture;
    size_t first_quad;
    size_t quad_count;
  };
  std::vector<QuadVertex> vertices_;
  std::vector<Batch> batches_;
  GLuint vertex_buffer_ = 0;
  GLuint index_buffer_ = 0;
};

}  // namespace engine

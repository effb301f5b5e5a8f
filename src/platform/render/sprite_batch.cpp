#include "platform/render/sprite_batch.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/shaders.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: upload at most this many quads at once.
constexpr size_t kQuadsPerUpload = 16000;

}  // namespace

SpriteBatch::~SpriteBatch() {
  if (vertex_buffer_ != 0) glDeleteBuffers(1, &vertex_buffer_);
  if (index_buffer_ != 0) glDeleteBuffers(1, &index_buffer_);
}

bool SpriteBatch::Init() {
  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  std::vector<uint16_t> indices(kQuadsPerUpload * 6);
  for (size_t q = 0; q < kQuadsPerUpload; ++q) {
    const auto base = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                              base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
    std::copy(quad, quad + 6, indices.begin() + static_cast<long>(q * 6));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2),
               indices.data(), GL_STATIC_DRAW);
  vertices_.reserve(4096 * 4);
  return vertex_buffer_ != 0 && index_buffer_ != 0;
}

QuadVertex* SpriteBatch::AddQuad(QuadMaterial material, GLuint texture) {
  const size_t quad = QuadCount();
  if (batches_.empty() || batches_.back().material != material ||
      batches_.back().texture != texture) {
    batches_.push_back({material, texture, quad, 0});
  }
  ++batches_.back().quad_count;
  vertices_.resize(vertices_.size() + 4);
  return &vertices_[quad * 4];
}

int SpriteBatch::Flush(const Mat4& projection, const ShaderLibrary& shaders) {
  int calls = 0;
  if (batches_.empty()) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);

  const GLsizei stride = sizeof(QuadVertex);
  QuadMaterial bound_material = QuadMaterial::kSprite;
  bool have_program = false;
  size_t uploaded_first = 0, uploaded_count = 0;

  for (const Batch& batch : batches_) {
    size_t first = batch.first_quad;
    size_t remaining = batch.quad_count;
    if (!have_program || batch.material != bound_material) {
      const ShaderProgram& program = shaders.ForMaterial(batch.material);
      glUseProgram(program.id);
      glUniformMatrix4fv(program.u_projection, 1, GL_FALSE, projection.data());
      glUniform1i(program.u_texture, 0);
      bound_material = batch.material;
      have_program = true;
    }
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    while (remaining > 0) {
      // Upload a window of quads starting here when this run is not in it.
      if (first < uploaded_first || first >= uploaded_first + uploaded_count) {
        uploaded_first = first;
        uploaded_count = std::min(kQuadsPerUpload, QuadCount() - first);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploaded_count * 4 * stride),
                     &vertices_[uploaded_first * 4], GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, color)));
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, outline)));
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, params)));
        for (GLuint a = 0; a < 5; ++a) glEnableVertexAttribArray(a);
      }
      const size_t in_window = std::min(remaining, uploaded_first + uploaded_count - first);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(in_window * 6), GL_UNSIGNED_SHORT,
                     reinterpret_cast<void*>((first - uploaded_first) * 6 * sizeof(uint16_t)));
      ++calls;
      first += in_window;
      remaining -= in_window;
    }
  }
  for (GLuint a = 0; a < 5; ++a) glDisableVertexAttribArray(a);
  vertices_.clear();
  batches_.clear();
  return calls;
}

}  // namespace engine

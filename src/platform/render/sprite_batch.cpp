/*
 * Gathers quads in CPU memory and turns them into indexed GL draws, in the order they were added.
 * AddQuad asks UnitFor for a texture unit, which extends the last batch or opens a new one, then
 * appends four vertices. Flush walks the batches, switching program, blend and textures only where
 * they change, and empties both lists. Init has to run first, with a current context, because it
 * creates the buffers that Flush binds.
 */
#include "platform/render/sprite_batch.h"

#include <algorithm>
#include <cstddef>

#include "platform/render/shaders.h"

namespace engine {
namespace {

// 16-bit indices reach 65536 vertices: upload at most this many quads at once.
constexpr size_t kQuadsPerUpload = 16000;
// Slots 0 to 5, matching the pointers set in Flush; its enable and disable loops both run to this
// count.
constexpr GLuint kAttributeCount = 6;

}  // namespace

// The ids stay 0 if Init never ran, and then no GL call is made.
SpriteBatch::~SpriteBatch() {
  if (vertex_buffer_ != 0) glDeleteBuffers(1, &vertex_buffer_);
  if (index_buffer_ != 0) glDeleteBuffers(1, &index_buffer_);
}

bool SpriteBatch::Init() {
  GLint units = 0;
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
  // The query leaves 0 if it fails, so the lower bound keeps one unit usable; a device reporting
  // 16 units gets 8.
  texture_units_ = std::clamp(static_cast<int>(units), 1, kMaxBatchTextures);
  texture_limit_ = texture_units_;

  glGenBuffers(1, &vertex_buffer_);
  glGenBuffers(1, &index_buffer_);
  std::vector<uint16_t> indices(kQuadsPerUpload * 6);
  for (size_t q = 0; q < kQuadsPerUpload; ++q) {
    // Quad 1 has base 4 and yields 4,5,6 and 4,6,7. The last quad ends at vertex 63999, so the
    // narrowing cast loses nothing.
    const auto base = static_cast<uint16_t>(q * 4);
    const uint16_t quad[6] = {
        base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
        base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)};
    std::copy(quad, quad + 6, indices.begin() + static_cast<long>(q * 6));
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  // Written once and reused for every upload, since each window of vertices is numbered from 0
  // again.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
               GL_STATIC_DRAW);
  vertices_.reserve(4096 * 4);
  return vertex_buffer_ != 0 && index_buffer_ != 0;
}

// Before Init this can only give 1, and Init resets the limit to all units, so call it afterwards.
// Lowering it mid-batch keeps the textures already bound there but admits no new ones.
void SpriteBatch::SetTextureLimit(int textures) {
  texture_limit_ = std::clamp(textures, 1, texture_units_);
}

uint8_t SpriteBatch::UnitFor(GLuint texture) {
  // Blending is set per batch, so a change of the spared flag closes the open one even when the
  // texture would fit.
  if (!batches_.empty() && batches_.back().spared == spared_) {
    // The last call always left its texture in the last batch, so the remembered unit is valid
    // here; after a flush the empty list keeps it from being used.
    if (texture == last_texture_) return last_unit_;
    Batch& open = batches_.back();
    const auto begin = open.textures.begin();
    const auto end = begin + open.texture_count;
    const auto found = std::find(begin, end, texture);
    if (found != end) {
      last_unit_ = static_cast<uint8_t>(found - begin);
    } else if (open.texture_count < texture_limit_) {
      // Textures are only appended, so units already written into earlier vertices stay right.
      // With a limit of 2, textures A, B, A, C get units 0, 1, 0, and C opens a new batch at unit
      // 0.
      open.textures[static_cast<size_t>(open.texture_count)] = texture;
      last_unit_ = static_cast<uint8_t>(open.texture_count++);
    } else {
      batches_.push_back({});
    }
  } else {
    batches_.push_back({});
  }
  if (batches_.back().texture_count == 0) {
    Batch& fresh = batches_.back();
    // The vertices are not appended yet, so the count is the index of the quad about to be added.
    fresh.first_quad = QuadCount();
    fresh.textures[0] = texture;
    fresh.texture_count = 1;
    fresh.spared = spared_;
    last_unit_ = 0;
  }
  last_texture_ = texture;
  return last_unit_;
}

void SpriteBatch::AddQuad(QuadMaterial material, GLuint texture, const QuadVertex (&corners)[4]) {
  const uint8_t unit = UnitFor(texture);
  // Taken after UnitFor, whose push_back may move the batches.
  Batch& batch = batches_.back();
  ++batch.quad_count;
  // One text quad is enough to make the whole batch need the text program.
  batch.has_text = batch.has_text || material == QuadMaterial::kSdfText;
  for (const QuadVertex& corner : corners) {
    QuadVertex& v = vertices_.emplace_back(corner);
    v.sampler[0] = unit;
    v.sampler[1] = static_cast<uint8_t>(material);
  }
}

int SpriteBatch::Flush(const Mat4& projection, const ShaderLibrary& shaders) {
  int calls = 0;
  if (batches_.empty()) return 0;
  glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, index_buffer_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  GLint units[kMaxBatchTextures];
  for (int i = 0; i < kMaxBatchTextures; ++i)
    units[i] = i;
  const ShaderProgram* program = nullptr;
  bool spared = false;

  const GLsizei stride = sizeof(QuadVertex);
  std::array<GLuint, kMaxBatchTextures> bound{};  // what each unit holds in this flush
  size_t uploaded_first = 0, uploaded_count = 0;

  for (const Batch& batch : batches_) {
    const ShaderProgram& wanted = shaders.Quads(batch.texture_count, batch.has_text);
    // Starts null, so the first batch always sets a program. Uniform values belong to a program,
    // so both are set again on each switch.
    if (&wanted != program) {
      program = &wanted;
      glUseProgram(program->id);
      glUniformMatrix4fv(program->u_projection, 1, GL_FALSE, projection.data());
      glUniform1iv(program->u_texture, program->units, units);
    }
    if (batch.spared != spared) {
      spared = batch.spared;
      if (spared) {
        // Colour blends as usual, while alpha is only scaled down: a spared pixel of alpha 0.25
        // over alpha 1 leaves 0.75.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
    }
    for (int unit = 0; unit < batch.texture_count; ++unit) {
      const auto u = static_cast<size_t>(unit);
      if (bound[u] == batch.textures[u]) continue;
      glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
      glBindTexture(GL_TEXTURE_2D, batch.textures[u]);
      bound[u] = batch.textures[u];
    }
    size_t first = batch.first_quad;
    size_t remaining = batch.quad_count;
    while (remaining > 0) {
      // Upload a window of quads starting here when this run is not in it.
      if (first < uploaded_first || first >= uploaded_first + uploaded_count) {
        uploaded_first = first;
        // The window runs past this batch, so later small batches share the upload. A single batch
        // of 20000 quads takes two uploads and two draws, of 16000 and 4000.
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
        // Not normalised, unlike the colours: unit 3 reaches the shader as 3.0, not 3/255.
        glVertexAttribPointer(5, 2, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(QuadVertex, sampler)));
        for (GLuint a = 0; a < kAttributeCount; ++a)
          glEnableVertexAttribArray(a);
      }
      const size_t in_window = std::min(remaining, uploaded_first + uploaded_count - first);
      // The offset is in bytes within the index buffer: quad 100 of the window starts at index
      // 600, byte 1200.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(in_window * 6), GL_UNSIGNED_SHORT,
                     reinterpret_cast<void*>((first - uploaded_first) * 6 * sizeof(uint16_t)));
      ++calls;
      first += in_window;
      remaining -= in_window;
    }
  }
  // Enabled arrays are context state and would otherwise carry over into later draws.
  for (GLuint a = 0; a < kAttributeCount; ++a)
    glDisableVertexAttribArray(a);
  if (spared) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The effects and texture uploads expect unit 0 to be the active one.
  glActiveTexture(GL_TEXTURE0);
  // Clearing keeps the capacity, so the next frame reuses the memory.
  vertices_.clear();
  batches_.clear();
  return calls;
}

}  // namespace engine

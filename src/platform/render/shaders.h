// The renderer's GLSL ES 1.00 programs (the same sources serve WebGL): the
// batcher's quad program (sprites and SDF text, sampling one of several
// texture units per quad), and the full-screen passes of the effects.
// Attribute slots are fixed: 0 position, 1 uv, 2 colour, 3 outline colour,
// 4 params, 5 texture unit and material.
#pragma once

#include <GLES2/gl2.h>

#include "platform/render/sprite_batch.h"

namespace engine {

struct ShaderProgram {
  GLuint id = 0;
  GLint u_projection = -1;
  GLint u_texture = -1;  // the quad program's array u_textures: unit i at [i]
  int units = 0;         // the length of that array
};

enum class EffectProgram : uint8_t {
  kCopy,
  kCellShading,
  kPencil,
  kGlowBright,
  kGlowAcross,
  kGlowDown,
  kGlowComposite,
  kSnow,
  kRain,
  kLensDrops,
  kOldTv,
  kCount,
};

class ShaderLibrary {
 public:
  ShaderLibrary() = default;
  ~ShaderLibrary();
  ShaderLibrary(const ShaderLibrary&) = delete;
  ShaderLibrary& operator=(const ShaderLibrary&) = delete;

  // Readies the programs, the quad programs sampling up to `texture_units`
  // units (1..kMaxBatchTextures); false (with the compiler's log on stderr)
  // if the widest quad program fails. Each program is built the first time
  // it is asked for; one that fails to build is 0 and logged once.
  bool Init(int texture_units);
  // The quad program sampling `textures` units (1..the units given to Init),
  // with the SDF text material or for sprites only. A driver compiles each
  // program at its first draw, so a frame builds one at most where a built
  // one can stand in: once it has (the first frame counts Init's), a batch
  // whose own program is not built draws with a built one that samples as
  // many units or more and has the material it needs, the same picture, and
  // its own program follows in a later frame.
  const ShaderProgram& Quads(int textures, bool text) const;
  // Ends a frame's drawing: the next frame may build a program again.
  void EndFrame() const { built_this_frame_ = false; }
  GLuint Effect(EffectProgram effect) const;

 private:
  mutable ShaderProgram quads_[2][kMaxBatchTextures];  // [with text][textures - 1]
  mutable bool quads_tried_[2][kMaxBatchTextures] = {};
  int texture_units_ = 1;
  mutable bool built_this_frame_ = false;
  mutable GLuint effects_[static_cast<int>(EffectProgram::kCount)] = {};
  mutable bool effects_tried_[static_cast<int>(EffectProgram::kCount)] = {};
};

}  // namespace engine

// The renderer's GLSL ES 1.00 programs (the same sources serve WebGL): the
// sprite and SDF text materials of the batcher, and the full-screen passes of
// the effects. Attribute slots are fixed: 0 position, 1 uv, 2 colour,
// 3 outline colour, 4 params.
#pragma once

#include <GLES2/gl2.h>

#include "platform/render/sprite_batch.h"

namespace engine {

struct ShaderProgram {
  GLuint id = 0;
  GLint u_projection = -1;
  GLint u_texture = -1;
};

enum class EffectProgram : uint8_t {
  kCopy,
  kCellShading,
  kPencil,
  kGlowBright,
  kBlur,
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

  // Builds every program; false (with the compiler's log on stderr) if one fails.
  bool Init();
  const ShaderProgram& ForMaterial(QuadMaterial material) const;
  GLuint Effect(EffectProgram effect) const { return effects_[static_cast<int>(effect)]; }

 private:
  ShaderProgram sprite_;
  ShaderProgram sdf_;
  GLuint effects_[static_cast<int>(EffectProgram::kCount)] = {};
};

}  // namespace engine

#include "platform/effects/effects_lens.h"

namespace engine {

// Kept in step with the old television shader (shaders.cpp).
Vec2 PictureUvShownAt(const EffectsSettings& effects, Vec2 uv) {
  if (!effects.old_tv.enabled) return uv;
  const float qx = uv.x * 2.0f - 1.0f, qy = uv.y * 2.0f - 1.0f;
  const float k = (1.0f + effects.old_tv.curvature * 0.1f * (qx * qx + qy * qy)) * 1.03f;
  return {qx * k * 0.5f + 0.5f, qy * k * 0.5f + 0.5f};
}

}  // namespace engine

#include "platform/effects/effects_color.h"

#include <algorithm>

namespace engine {
namespace {

// The shaders' luma (BT.601 weights on the stored values).
float Luma(Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color Scaled(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// Kept in step with the rain and old television shaders (shaders.cpp).
Color MeanColorThroughEffects(const EffectsSettings& effects, Color c) {
  if (effects.rain.enabled) {
    // Gloom: a third of the way to a bluish grey, and darker.
    const float l = Luma(c);
    c = Scaled(Lerp(c, Color{l * 0.8f, l * 0.88f, l * 1.0f, c.a}, 0.35f), 0.82f);
  }
  if (effects.old_tv.enabled) {
    const float fade = effects.old_tv.fade;
    const float l = Luma(c);
    c = Lerp(c, Color{l * 0.85f, l * 1.05f, l * 0.8f, c.a}, fade * 0.6f);
    // Scan lines darken every other row by up to (0.25 + 0.35 fade): half that
    // on average.
    c = Scaled(c, 1.0f - (0.25f + 0.35f * fade) * 0.5f);
  }
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          c.a};
}

}  // namespace engine

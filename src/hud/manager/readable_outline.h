// Keeping a themed label readable: the theme gives a label's face colour;
// where that face comes close to what lies behind it, the label's outline
// carries the letters, and so must stand at least 3:1 (WCAG contrast)
// against both the face and the backdrop, and be wide enough to be seen.
#pragma once

#include "platform/core/math.h"

namespace engine {
struct Sprite;
}

namespace hud_look {

inline constexpr double kMinContrast = 3.0;
// A face stands on its own only with room to spare: its anti-aliased edge
// pixels fall short of the face's own contrast.
inline constexpr double kFaceAloneContrast = 4.5;
// The narrowest outline (in the text shader's units) that reads as a rim
// around the letters at the interface's text sizes.
inline constexpr float kMinOutlineWidth = 0.5f;
// The outlines tried where the given one does not carry the letters.
inline constexpr engine::Color kDarkOutline{0.1f, 0.12f, 0.25f, 1.0f};
inline constexpr engine::Color kLightOutline{1.0f, 1.0f, 1.0f, 1.0f};

// WCAG relative luminance of an sRGB colour (alpha ignored).
double Luminance(engine::Color c);
// WCAG contrast ratio of two colours, 1 to 21.
double ContrastRatio(engine::Color a, engine::Color b);

struct Outline {
  engine::Color color;
  float width = 0.0f;
};
// The outline a label with this face wears over this backdrop: `given`
// untouched when the face stands kFaceAloneContrast against the backdrop;
// otherwise `given`, the dark or the light outline, whichever stands best
// against both face and backdrop (`given` whenever it reaches 3:1 on both),
// at least kMinOutlineWidth wide.
Outline ReadableOutline(engine::Color face, Outline given, engine::Color backdrop);

// The mean colour of a sprite's texels around (u, v) (0..1 across its
// rect, v from the bottom), read from its texture's preview, times `tint`;
// `tint` alone without CPU pixels.
engine::Color SpriteColorAt(const engine::Sprite& sprite, engine::Vec2 uv, engine::Color tint);

}  // namespace hud_look

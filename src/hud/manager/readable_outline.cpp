/*
 * Picks an outline that keeps a label legible, and samples the sprite behind it for the backdrop
 * colour. Colours become luminances, luminances become contrast ratios, and the outline is judged
 * by the weaker of its two ratios. The functions keep no state.
 */
#include "hud/manager/readable_outline.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/sprite.h"
#include "platform/resources/texture_data.h"

namespace hud_look {
namespace {

double Linear(float channel) {
  const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
  // Undoes the sRGB curve: a short straight piece near black, a power curve above it.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// How well an outline carries the letters: its contrast to the nearer of
// face and backdrop.
double Carries(engine::Color outline, engine::Color face, engine::Color backdrop) {
  return std::min(ContrastRatio(outline, face), ContrastRatio(outline, backdrop));
}

}  // namespace

double Luminance(engine::Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double ContrastRatio(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  // The 0.05 keeps the divisor above zero and sets the range: white on black gives 1.05 / 0.05 =
  // 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Outline ReadableOutline(engine::Color face, Outline given, engine::Color backdrop) {
  if (ContrastRatio(face, backdrop) >= kFaceAloneContrast) return given;
  Outline out = given;
  if (Carries(given.color, face, backdrop) < kMinContrast) {
    // On a tie the dark outline wins.
    out.color = Carries(kDarkOutline, face, backdrop) >= Carries(kLightOutline, face, backdrop)
                    ? kDarkOutline
                    : kLightOutline;
  }
  // Only widens: a given 0.2 becomes 0.5, a given 0.8 stays.
  out.width = std::max(given.width, kMinOutlineWidth);
  return out;
}

engine::Color SpriteColorAt(const engine::Sprite& sprite, engine::Vec2 uv, engine::Color tint) {
  const engine::TextureData* t = sprite.texture.get();
  if (!t || (t->preview.empty() && t->pixels.empty()) || sprite.rect.width <= 0 ||
      sprite.rect.height <= 0) {
    return tint;
  }
  // A small patch: a sky's gradient and a tile's fill change slowly, so the
  // texture's preview (the full pixels live on the GPU) is as good.
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const float u = std::clamp(uv.x + dx * 0.02f, 0.0f, 1.0f);
      const float v = std::clamp(uv.y + dy * 0.02f, 0.0f, 1.0f);
      const int x =
          sprite.rect.x + std::min(sprite.rect.width - 1,
                                   static_cast<int>(u * static_cast<float>(sprite.rect.width)));
      // Rows count from the top while v counts from the bottom, hence the flip: in a rect 100
      // high, v = 0.25 reads row 75. The min keeps v = 0 on the last row.
      const int y = sprite.rect.y +
                    std::min(sprite.rect.height - 1,
                             static_cast<int>((1.0f - v) * static_cast<float>(sprite.rect.height)));
      // Skipped texels are not counted in n, so they do not darken the mean.
      if (x < 0 || y < 0 || x >= t->width || y >= t->height) continue;
      const std::array<float, 4> px =
          t->PreviewColor(x, y, sprite.rect.x, sprite.rect.y, sprite.rect.x + sprite.rect.width - 1,
                          sprite.rect.y + sprite.rect.height - 1);
      for (int c = 0; c < 3; ++c)
        sum[c] += px[static_cast<size_t>(c)];
      ++n;
    }
  }
  if (n == 0) return tint;
  // Texels run to 255 and the tint to 1, so the mean is scaled before tinting. The result is
  // opaque whatever the tint's alpha.
  return {static_cast<float>(sum[0] / n / 255.0) * tint.r,
          static_cast<float>(sum[1] / n / 255.0) * tint.g,
          static_cast<float>(sum[2] / n / 255.0) * tint.b, 1.0f};
}

}  // namespace hud_look

// Turns sprites and particles of the draw list into quads of the batcher:
// simple, sliced (9-slice) and tiled images, tint and opacity, flips, and the
// 2D transform about the pivot.
#pragma once

#include <vector>

#include "platform/render/render_frame.h"
#include "platform/render/sprite_batch.h"

namespace engine {

// Where a draw lives decides its natural size: world units (pixels / pixels
// per unit) or canvas units (one canvas unit per sprite pixel).
enum class DrawSpace : uint8_t { kWorld, kCanvas };

// Premultiplied colour bytes; additive drawing keeps alpha 0.
void PackColor(Color c, float opacity, BlendMode blend, uint8_t out[4]);

// An affine 2D transform: scale, then rotation, then translation.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
  float tx = 0, ty = 0;
  static Affine2D From(const Transform2D& t);
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
};

void EmitSprite(SpriteBatch& batch, const SpriteDraw& sprite, DrawSpace space, GLuint white);
void EmitParticles(SpriteBatch& batch, const ParticlesDraw& particles, GLuint white);
// A run of laid-out quads; `pixels_per_unit` is how many framebuffer pixels one
// unit of the run's space covers (for the text's edge smoothing). Returns the
// quads emitted.
int EmitQuadRun(SpriteBatch& batch, const QuadRunDraw& run, const std::vector<QuadDraw>& quads,
                float pixels_per_unit, GLuint white);
// Whether any quad of the run, placed by its transform, reaches a canvas of
// `size` (canvas units from the lower-left corner). Panels parked off screen
// (their rest positions are a screen or more away) are neither drawn nor
// have their textures uploaded.
bool QuadRunOnCanvas(const QuadRunDraw& run, const std::vector<QuadDraw>& quads, Vec2 size);

}  // namespace engine

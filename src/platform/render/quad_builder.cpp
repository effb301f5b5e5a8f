/*
 * Turns sprites, particles and runs of quads into transformed vertices and hands them to a
 * SpriteBatch. Each emitter packs its colours, works out a rectangle in local units with matching
 * texture coordinates, and moves the corners through an Affine2D on the CPU, so the vertices carry
 * final positions. Colours are premultiplied by alpha, and corners go bottom-left, bottom-right,
 * top-right, top-left throughout. Draws without a texture use the caller's `white` texture, except
 * SDF text, which is dropped.
 */
#include "platform/render/quad_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/texture.h"

namespace engine {
namespace {

struct UvRect {
  float u0, v0, u1, v1;  // v0 at the bottom of the picture, v1 at its top
};

// Turns the frame's pixel rectangle into texture fractions. In a 256 x 128 texture, a rect at (64,
// 32) of 64 x 32 gives u 0.25 to 0.5, with v 0.5 at the bottom and 0.25 at the top. Without a
// usable texture the result spans the whole of it, which also avoids dividing by zero.
UvRect FrameUv(const SpriteFrame& f) {
  if (f.texture == nullptr || f.texture->Width() <= 0 || f.texture->Height() <= 0) {
    return {0, 1, 1, 0};
  }
  const float w = static_cast<float>(f.texture->Width());
  const float h = static_cast<float>(f.texture->Height());
  // Texture rows run from the top of the image, so the bottom edge has the
  // larger v.
  return {f.rect.x / w, (f.rect.y + f.rect.height) / h, (f.rect.x + f.rect.width) / w,
          f.rect.y / h};
}

uint8_t ToByte(float v) {
  // Adding 0.5 rounds to nearest instead of down: 0.5 becomes 128, and 1.0 gives 255.5, which
  // still truncates to 255.
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void Quad(SpriteBatch& batch, GLuint texture, const Affine2D& m, float x0, float y0, float x1,
          float y1, float u0, float v0, float u1, float v1, const uint8_t color[4]) {
  const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const float us[4] = {u0, u1, u1, u0};
  const float vs[4] = {v0, v0, v1, v1};
  QuadVertex q[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 p = m.Apply(corners[i]);
    // The first two empty slots are the outline and the parameters that EmitQuadRun fills for
    // text.
    q[i] = {p.x, p.y, us[i], vs[i], {color[0], color[1], color[2], color[3]}, {}, {}, {}};
  }
  batch.AddQuad(QuadMaterial::kSprite, texture, q);
}

}  // namespace

// Premultiplies the colour. Under a premultiplied blend, source + destination * (1 - alpha), an
// alpha of 0 keeps the destination whole, so additive and normal quads can share one blend state.
// Colour (1, 0.5, 0) at alpha 0.5 packs to 128, 64, 0 with alpha 128, or alpha 0 when additive.
void PackColor(Color c, float opacity, BlendMode blend, uint8_t out[4]) {
  const float a = std::clamp(c.a * opacity, 0.0f, 1.0f);
  out[0] = ToByte(c.r * a);
  out[1] = ToByte(c.g * a);
  out[2] = ToByte(c.b * a);
  out[3] = blend == BlendMode::kAdditive ? 0 : ToByte(a);
}

// Scales, then rotates, then translates; the rotation is in degrees. The first pair of values is
// where the local x axis ends up, the second pair the y axis, the third the origin.
Affine2D Affine2D::From(const Transform2D& t) {
  const float r = t.rotation * std::numbers::pi_v<float> / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs * t.scale.x, sn * t.scale.x, -sn * t.scale.y,
          cs * t.scale.y, t.position.x,   t.position.y};
}

void EmitSprite(SpriteBatch& batch, const SpriteDraw& s, DrawSpace space, GLuint white) {
  uint8_t color[4];
  PackColor(s.tint, s.opacity, s.blend, color);
  // All four bytes are tested, because an additive sprite has alpha 0 and is still visible.
  if (color[3] == 0 && color[0] == 0 && color[1] == 0 && color[2] == 0) return;  // invisible

  const SpriteFrame& f = s.frame;
  const GLuint texture = f.texture != nullptr ? f.texture->Id() : white;
  // In the world a frame pixel is 1 / pixels_per_unit units; elsewhere it is one unit. The floor
  // keeps a zero setting from dividing by zero.
  const float unit = space == DrawSpace::kWorld ? 1.0f / std::max(f.pixels_per_unit, 0.001f) : 1.0f;
  const Vec2 natural{f.rect.width * unit, f.rect.height * unit};
  // An explicit size counts only when both sides are positive; setting just one falls back to the
  // frame's own size.
  const Vec2 size = (s.size.x > 0.0f && s.size.y > 0.0f) ? s.size : natural;
  const Affine2D m = Affine2D::From(s.transform);
  // The pivot is a fraction of the size from the lower-left corner and lands on the local origin,
  // so rotation and scale act around it. A 2 x 1 sprite with pivot (0.5, 0.5) spans -1 to 1 and
  // -0.5 to 0.5.
  const float x0 = -f.pivot.x * size.x, y0 = -f.pivot.y * size.y;
  const float x1 = x0 + size.x, y1 = y0 + size.y;

  UvRect uv = FrameUv(f);
  // Flipping swaps texture coordinates, not corners, so a sprite with an off-centre pivot stays
  // where it is.
  if (s.flip_x) std::swap(uv.u0, uv.u1);
  if (s.flip_y) std::swap(uv.v0, uv.v1);

  switch (s.mode) {
    case ImageMode::kSimple:
      Quad(batch, texture, m, x0, y0, x1, y1, uv.u0, uv.v0, uv.u1, uv.v1, color);
      break;

    case ImageMode::kSliced: {
      // Borders keep their size; when the image is smaller than its borders
      // they shrink together so the corners still meet.
      float bl = f.border[0] * unit, bb = f.border[1] * unit;
      float br = f.border[2] * unit, bt = f.border[3] * unit;
      // Left and right borders of 30 each in a width of 40 give 40 / 60, so both become 20 and the
      // middle column vanishes.
      const float sx = (bl + br) > size.x ? size.x / (bl + br) : 1.0f;
      const float sy = (bb + bt) > size.y ? size.y / (bb + bt) : 1.0f;
      bl *= sx, br *= sx, bb *= sy, bt *= sy;
      const float xs[4] = {x0, x0 + bl, x1 - br, x1};
      const float ys[4] = {y0, y0 + bb, y1 - bt, y1};
      // Texture step per frame pixel, signed: v normally falls towards the top, and a flip
      // reverses the sign. The border offsets below therefore step inwards in either case.
      const float fu = (uv.u1 - uv.u0) / std::max(f.rect.width, 1.0f);
      const float fv = (uv.v1 - uv.v0) / std::max(f.rect.height, 1.0f);
      // These use the full borders even when the corners were shrunk, so a corner's picture is
      // squeezed, not cropped.
      const float us[4] = {uv.u0, uv.u0 + f.border[0] * fu, uv.u1 - f.border[2] * fu, uv.u1};
      const float vs[4] = {uv.v0, uv.v0 + f.border[1] * fv, uv.v1 - f.border[3] * fv, uv.v1};
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          // Empty cells are skipped: a border of 0 drops its row or column, and a frame without
          // borders comes out as one quad.
          if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
          Quad(batch, texture, m, xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1],
               vs[j + 1], color);
        }
      }
      break;
    }

    case ImageMode::kTiled: {
      // Whole tiles from the lower-left corner; the last row and column are
      // cut, with their texture coordinates cut to match.
      const float tw = std::max(natural.x, size.x / 256.0f);
      const float th = std::max(natural.y, size.y / 256.0f);
      // The small margin keeps rounding in the repeated additions from adding a sliver of a tile
      // at the far edge. For a width of 2.5 and tiles of 1, tiles start at 0, 1 and 2, and the
      // last has tx = 0.5 and half the texture width.
      for (float y = y0; y < y1 - 1e-5f; y += th) {
        const float ty = std::min(1.0f, (y1 - y) / th);
        for (float x = x0; x < x1 - 1e-5f; x += tw) {
          const float tx = std::min(1.0f, (x1 - x) / tw);
          Quad(batch, texture, m, x, y, x + tw * tx, y + th * ty, uv.u0, uv.v0,
               uv.u0 + (uv.u1 - uv.u0) * tx, uv.v0 + (uv.v1 - uv.v0) * ty, color);
        }
      }
      break;
    }
  }
}

void EmitParticles(SpriteBatch& batch, const ParticlesDraw& p, GLuint white) {
  if (p.particles == nullptr) return;
  const GLuint texture = p.frame.texture != nullptr ? p.frame.texture->Id() : white;
  const UvRect uv = FrameUv(p.frame);
  // A particle's size is its picture's longer side; the other side keeps the
  // picture's proportions, so a long spark stays long and a round puff round.
  float half_w = 0.5f, half_h = 0.5f;
  // A 64 x 16 picture gives half_w 0.5 and half_h 0.125, so a particle of size 2 is drawn 2 x 0.5.
  // Without a texture or a usable rect it stays square.
  const float fw = std::abs(p.frame.rect.width), fh = std::abs(p.frame.rect.height);
  if (p.frame.texture != nullptr && fw > 0.0f && fh > 0.0f) {
    half_w = 0.5f * fw / std::max(fw, fh);
    half_h = 0.5f * fh / std::max(fw, fh);
  }
  // `count` is not checked against the array, so it must not exceed the particles behind the
  // pointer.
  for (size_t i = 0; i < p.count; ++i) {
    const Particle& particle = p.particles[i];
    uint8_t color[4];
    PackColor(particle.color, 1.0f, p.blend, color);
    const float w = particle.size * half_w, h = particle.size * half_h;
    // The size is already in the corners, so the scale stays 1; the quad is centred and turns
    // about the particle's position.
    const Affine2D m = Affine2D::From({particle.position, particle.rotation, {1.0f, 1.0f}});
    Quad(batch, texture, m, -w, -h, w, h, uv.u0, uv.v0, uv.u1, uv.v1, color);
  }
}

// Draws the part of the run that lies inside `quads` and returns how many quads went to the batch,
// leaving out empty ones. Styling is the same for the whole run, but each corner has its own
// colour.
int EmitQuadRun(SpriteBatch& batch, const QuadRunDraw& run, const std::vector<QuadDraw>& quads,
                float pixels_per_unit, GLuint white) {
  // The sum is made in size_t before clamping, so a large first plus count does not wrap in a
  // narrower type.
  const size_t end = std::min<size_t>(quads.size(), size_t{run.first} + run.count);
  if (run.first >= end) return 0;
  const bool sdf = run.shading == QuadRunDraw::Shading::kSdfText;
  // Text needs the distances stored in its atlas, which the plain white texture cannot stand in
  // for.
  if (sdf && run.texture == nullptr) return 0;
  const GLuint texture = run.texture != nullptr ? run.texture->Id() : white;
  const Affine2D m = Affine2D::From(run.transform);
  uint8_t outline[4] = {0, 0, 0, 0};
  float params[4] = {0, 0, 0, 0};
  if (sdf) {
    PackColor(run.outline_color, 1.0f, BlendMode::kAlpha, outline);
    // Half a screen pixel of distance, so edges stay crisp at any size.
    const float scale = std::max(std::abs(run.transform.scale.x), std::abs(run.transform.scale.y));
    // The product is screen pixels per atlas texel, taken on the larger scale axis, and this is
    // its inverse. At 1 texel per pixel and a spread of 4, params[3] is 0.5 / 4 * 0.7 = 0.0875;
    // shrinking the text raises it, up to 0.5.
    const float texel_per_pixel =
        1.0f / std::max(run.units_per_texel * pixels_per_unit * scale, 1e-4f);
    params[0] = std::clamp(run.face_dilate, -1.0f, 1.0f);
    params[1] = std::clamp(run.outline_width, 0.0f, 1.0f);
    params[2] = std::clamp(run.softness, 0.0f, 1.0f);
    params[3] =
        std::clamp(0.5f / std::max(run.spread, 0.5f) * texel_per_pixel * 0.7f, 0.002f, 0.5f);
  }
  const QuadMaterial material = sdf ? QuadMaterial::kSdfText : QuadMaterial::kSprite;
  int emitted = 0;
  for (size_t i = run.first; i < end; ++i) {
    const QuadDraw& d = quads[i];
    // Quads without area, such as a glyph with nothing to draw, are neither sent nor counted.
    if (d.rect.width == 0.0f || d.rect.height == 0.0f) continue;
    const float x0 = d.rect.x, y0 = d.rect.y;
    const float x1 = x0 + d.rect.width, y1 = y0 + d.rect.height;
    const float u0 = d.uv.x, u1 = d.uv.x + d.uv.width;
    const float v_top = d.uv.y, v_bottom = d.uv.y + d.uv.height;
    // Corners: bottom-left, bottom-right, top-right, top-left.
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v_bottom, v_bottom, v_top, v_top};
    const Color* colors[4] = {&d.bottom_left, &d.bottom_right, &d.top_right, &d.top_left};
    QuadVertex q[4];
    for (int k = 0; k < 4; ++k) {
      const Vec2 p = m.Apply(corners[k]);
      q[k] = {p.x,
              p.y,
              us[k],
              vs[k],
              {},
              {outline[0], outline[1], outline[2], outline[3]},
              {params[0], params[1], params[2], params[3]},
              {}};
      // Each corner is premultiplied before the GPU interpolates, so a gradient towards a
      // transparent corner does not pick up that corner's hidden colour.
      PackColor(*colors[k], 1.0f, BlendMode::kAlpha, q[k].color);
    }
    batch.AddQuad(material, texture, q);
    ++emitted;
  }
  return emitted;
}

// True as soon as one quad's bounding box touches the canvas from (0, 0) to `size`, edges
// included. The box of a rotated quad is larger than the quad, so the answer can be true for one
// that just misses, but not false for one that shows. An empty run gives false.
bool QuadRunOnCanvas(const QuadRunDraw& run, const std::vector<QuadDraw>& quads, Vec2 size) {
  const size_t end = std::min<size_t>(quads.size(), size_t{run.first} + run.count);
  const Affine2D m = Affine2D::From(run.transform);
  for (size_t i = run.first; i < end; ++i) {
    const Rect& r = quads[i].rect;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed, because under rotation or negative scale any of them can be the
    // outermost.
    for (const Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                              Vec2{r.x + r.width, r.y + r.height}}) {
      const Vec2 p = m.Apply(corner);
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    if (x1 >= 0.0f && y1 >= 0.0f && x0 <= size.x && y0 <= size.y) return true;
  }
  return false;
}

}  // namespace engine

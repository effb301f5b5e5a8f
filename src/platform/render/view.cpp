/*
 * Derives the world and canvas projections from the framebuffer size, and converts points between
 * pixels and world units. Sizes are first raised to at least 1, so a minimised window cannot cause
 * a division by zero. The two point conversions undo each other only when given the same
 * framebuffer size the view was made with.
 */
#include "platform/render/view.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps left..right and bottom..top to -1..1. The edges must differ, or the divisions fail.
Mat4 Ortho(float left, float right, float bottom, float top) {
  Mat4 m{};
  m[0] = 2.0f / (right - left);
  m[5] = 2.0f / (top - bottom);
  m[10] = -1.0f;
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  m[15] = 1.0f;
  return m;
}

Vec2 SafeSize(Vec2 size) {
  return {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
}

}  // namespace

WorldView MakeWorldView(const CameraState& camera, Vec2 framebuffer_size) {
  const Vec2 fb = SafeSize(framebuffer_size);
  WorldView v;
  v.center = camera.position + camera.shake_offset;
  // A zero or negative camera size would collapse or flip the view and divide by zero below.
  const float half_h = std::max(camera.orthographic_size, 0.001f);
  v.half_extent = {half_h * fb.x / fb.y, half_h};
  // A 1080 pixel high framebuffer with a half height of 5 gives 108 pixels per unit.
  v.pixels_per_unit = fb.y / (2.0f * half_h);
  v.projection = Ortho(v.center.x - v.half_extent.x, v.center.x + v.half_extent.x,
                       v.center.y - v.half_extent.y, v.center.y + v.half_extent.y);
  return v;
}

Vec2 WorldView::ScreenToWorld(Vec2 pixel, Vec2 framebuffer_size) const {
  const Vec2 fb = SafeSize(framebuffer_size);
  // Pixel 0 becomes -1, the left or bottom edge, and the full size becomes +1.
  return {center.x + (pixel.x / fb.x * 2.0f - 1.0f) * half_extent.x,
          center.y + (pixel.y / fb.y * 2.0f - 1.0f) * half_extent.y};
}

Vec2 WorldView::WorldToScreen(Vec2 world, Vec2 framebuffer_size) const {
  const Vec2 fb = SafeSize(framebuffer_size);
  return {((world.x - center.x) / half_extent.x + 1.0f) * 0.5f * fb.x,
          ((world.y - center.y) / half_extent.y + 1.0f) * 0.5f * fb.y};
}

CanvasView MakeCanvasView(const CanvasState& canvas, Vec2 framebuffer_size) {
  const Vec2 fb = SafeSize(framebuffer_size);
  const Vec2 ref = SafeSize(canvas.reference_size);
  // Blend the width and height fits in log space, so a window twice as wide
  // and half as tall keeps the same scale at match 0.5.
  const float match = std::clamp(canvas.match, 0.0f, 1.0f);
  const float log_w = std::log2(fb.x / ref.x);
  const float log_h = std::log2(fb.y / ref.y);
  CanvasView v;
  // A positive canvas scale overrides the fit. Otherwise match 0 follows the width and 1 the
  // height: ratios of 2 and 1 at match 0.5 give 2^0.5, about 1.41.
  v.scale = canvas.scale > 0.0f ? canvas.scale : std::exp2(log_w + (log_h - log_w) * match);
  v.size = fb / v.scale;
  v.projection = Ortho(0.0f, v.size.x, 0.0f, v.size.y);
  return v;
}

}  // namespace engine

// The two views the renderer draws through: the main camera's orthographic
// world view and the interface canvas scaled to the window. Both map to the
// framebuffer in pixels with the origin at the lower-left corner, so the input
// layer can use the same functions to turn a pointer into world or canvas units.
#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/render/render_frame.h"

namespace engine {

// Column-major 4x4 matrix as GL takes it; only 2D affine parts are used.
using Mat4 = std::array<float, 16>;

struct WorldView {
  Vec2 center;       // camera position plus shake
  Vec2 half_extent;  // half the visible width and height in world units
  float pixels_per_unit = 1.0f;
  Mat4 projection{};

  Vec2 ScreenToWorld(Vec2 pixel, Vec2 framebuffer_size) const;
  Vec2 WorldToScreen(Vec2 world, Vec2 framebuffer_size) const;
};

struct CanvasView {
  float scale = 1.0f;  // framebuffer pixels per canvas unit
  Vec2 size;           // the canvas in canvas units (the reference stretched to the aspect)
  Mat4 projection{};

  Vec2 ScreenToCanvas(Vec2 pixel) const { return pixel / scale; }
};

WorldView MakeWorldView(const CameraState& camera, Vec2 framebuffer_size);
CanvasView MakeCanvasView(const CanvasState& canvas, Vec2 framebuffer_size);

}  // namespace engine

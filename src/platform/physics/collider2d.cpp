/*
 * Tests line segments against circles and axis-aligned boxes that follow their scene object.
 * Between Awake and OnDestroy the physics world holds a plain pointer to each collider, and its
 * ray cast calls the shape's segment test. Every test rebuilds the shape from the object's current
 * position and scale, so moving an object needs no refresh here.
 */
#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/scene/scene.h"

namespace engine {
namespace {

// A missing key, or anything but a two-element array, keeps the fallback.
Vec2 ReadVec2(const nlohmann::json& data, const char* key, Vec2 fallback) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_array() || it->size() != 2) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

void Collider2D::Awake() {
  scene().physics().Add(this);
}
void Collider2D::OnDestroy() {
  scene().physics().Remove(this);
}

Vec2 Collider2D::WorldCenter() const {
  const Vec2 s = WorldScale();
  const Vec3 p = object().WorldPosition();
  return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

// Absolute values keep mirroring an object from swapping a box's low and high edges.
Vec2 Collider2D::WorldScale() const {
  const Vec3 s = object().WorldScale();
  return {std::fabs(s.x), std::fabs(s.y)};
}

bool CircleCollider2D::IntersectSegment(Vec2 a, Vec2 b, float* fraction) const {
  const Vec2 s = WorldScale();
  const float r = radius * std::max(s.x, s.y);
  const Vec2 c = WorldCenter();
  const Vec2 m = a - c;
  const float c_term = m.x * m.x + m.y * m.y - r * r;
  if (c_term <= 0.0f) {  // starts inside
    *fraction = 0.0f;
    return true;
  }
  const Vec2 d = b - a;
  const float dd = d.x * d.x + d.y * d.y;
  if (dd <= 0.0f) return false;
  const float b_term = m.x * d.x + m.y * d.y;
  // The smaller root of |m + t*d| = r is the entry point. From (-2, 0) to (2, 0) with r = 1 at the
  // origin: dd = 16, b_term = -8, c_term = 3, disc = 16, so t = (8 - 4) / 16 = 0.25.
  const float disc = b_term * b_term - dd * c_term;
  if (b_term > 0.0f || disc < 0.0f) return false;
  const float t = (-b_term - std::sqrt(disc)) / dd;
  if (t < 0.0f || t > 1.0f) return false;
  *fraction = t;
  return true;
}

void CircleCollider2D::Load(const nlohmann::json& data) {
  offset = ReadVec2(data, "offset", offset);
  radius = data.value("radius", radius);
}

bool BoxCollider2D::IntersectSegment(Vec2 a, Vec2 b, float* fraction) const {
  const Vec2 s = WorldScale();
  const Vec2 c = WorldCenter();
  const Vec2 half{size.x * s.x * 0.5f, size.y * s.y * 0.5f};
  const float lo[2] = {c.x - half.x, c.y - half.y};
  const float hi[2] = {c.x + half.x, c.y + half.y};
  const float start[2] = {a.x, a.y};
  const float dir[2] = {b.x - a.x, b.y - a.y};
  float t_min = 0.0f;
  float t_max = 1.0f;
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this axis there is nothing to divide by, so the start alone decides; with both
    // axes zero this becomes the point test.
    if (dir[axis] == 0.0f) {
      if (start[axis] < lo[axis] || start[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - start[axis]) / dir[axis];
    float t1 = (hi[axis] - start[axis]) / dir[axis];
    if (t0 > t1) std::swap(t0, t1);
    t_min = std::max(t_min, t0);
    t_max = std::min(t_max, t1);
    if (t_min > t_max) return false;
  }
  *fraction = t_min;
  return true;
}

void BoxCollider2D::Load(const nlohmann::json& data) {
  offset = ReadVec2(data, "offset", offset);
  size = ReadVec2(data, "size", size);
}

}  // namespace engine

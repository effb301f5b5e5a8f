// The 2D physics world: the colliders of one scene and the ray cast the tap
// test uses. The cast writes into the caller's buffer and allocates nothing:
// when more colliders are hit than the buffer holds, the nearest ones are
// kept. Hits come nearest first; hits at the same distance keep the order in
// which their colliders joined the world.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/layers.h"

namespace engine {

class Collider2D;
class SceneObject;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  float distance = 0.0f;
  float fraction = 0.0f;
  // The sorting order of the hit object's SpriteRenderer (0 without one).
  int sorting_order = 0;

  SceneObject* object() const;
};

class Physics2D {
 public:
  explicit Physics2D(std::size_t capacity = 1024) { colliders_.reserve(capacity); }

  // Casts from `origin` along `direction` up to `distance`, keeping colliders
  // on active objects whose layer is in `mask`. A zero direction asks for the
  // colliders under the origin point. Returns the number of hits written
  // (never more than results.size()).
  int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
              LayerMask mask = LayerMask::Everything()) const;

  void Add(Collider2D* collider);
  void Remove(Collider2D* collider);
  std::size_t collider_count() const { return colliders_.size(); }

 private:
  std::vector<Collider2D*> colliders_;
};

}  // namespace engine

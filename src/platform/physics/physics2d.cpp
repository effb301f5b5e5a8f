/*
 * Keeps a scene's colliders in joining order and casts rays through them. A cast turns the ray
 * into a finite segment, skips colliders that are disabled, inactive or masked out, and asks the
 * rest for their entry fraction. Each hit is inserted straight into the caller's buffer, so no
 * sort follows.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {

SceneObject* RaycastHit2D::object() const {
  return collider ? &collider->object() : nullptr;
}

void Physics2D::Add(Collider2D* collider) {
  colliders_.push_back(collider);
}

// Erasing without reordering matters: ties in Raycast are settled by joining order.
void Physics2D::Remove(Collider2D* collider) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results,
                       LayerMask mask) const {
  if (results.empty()) return 0;
  const float length = direction.Length();
  // An infinite distance becomes a million units, because fraction * reach needs a finite length.
  const float reach = std::isfinite(distance) ? std::max(distance, 0.0f) : 1.0e6f;
  const Vec2 unit = length > 1.0e-12f ? direction / length : Vec2{};
  const Vec2 end = origin + unit * reach;
  const int capacity = static_cast<int>(results.size());
  int count = 0;
  for (Collider2D* collider : colliders_) {
    const SceneObject& object = collider->object();
    if (!collider->enabled || object.destroyed() || !mask.Contains(object.layer()) ||
        !object.ActiveInHierarchy()) {
      continue;
    }
    float fraction = 0.0f;
    if (!collider->IntersectSegment(origin, end, &fraction)) continue;
    const float hit_distance = fraction * reach;
    // Insertion into the sorted buffer; equal distances keep arrival order, and
    // a full buffer drops its farthest entry.
    int slot = count;
    while (slot > 0 && results[slot - 1].distance > hit_distance)
      --slot;
    if (slot >= capacity) continue;
    // With room for two and hits at 5, 3 and 4, the buffer goes [5], [3, 5], [3, 4]: the 4 takes
    // slot 1 and overwrites the 5.
    const int last = std::min(count, capacity - 1);
    for (int i = last; i > slot; --i)
      results[i] = results[i - 1];
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    results[slot] = {collider, origin + unit * hit_distance, hit_distance, fraction,
                     renderer ? renderer->sorting_order : 0};
    count = std::min(count + 1, capacity);
  }
  return count;
}

}  // namespace engine

// 2D colliders: a shape on a scene object, placed by the object's world
// position and scaled by its world scale. Boxes stay axis-aligned (the game's
// colliders are never rotated). A collider joins its scene's physics world at
// Awake and leaves it when destroyed.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset;
  bool enabled = true;

  // Where the segment from `a` to `b` first touches the shape, as a fraction
  // of the segment in [0, 1]; false when it misses. A segment of zero length
  // is a point test.
  virtual bool IntersectSegment(Vec2 a, Vec2 b, float* fraction) const = 0;

  void Awake() override;
  void OnDestroy() override;

 protected:
  Vec2 WorldCenter() const;
  Vec2 WorldScale() const;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool IntersectSegment(Vec2 a, Vec2 b, float* fraction) const override;
  // Keys: "offset" ([x, y]), "radius".
  void Load(const nlohmann::json& data) override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1.0f, 1.0f};
  bool IntersectSegment(Vec2 a, Vec2 b, float* fraction) const override;
  // Keys: "offset" ([x, y]), "size" ([w, h]).
  void Load(const nlohmann::json& data) override;
};

}  // namespace engine

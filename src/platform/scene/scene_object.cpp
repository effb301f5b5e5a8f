/*
 * Keeps the parent links, cached activity and world transforms of scene objects. Transforms are
 * stored relative to the parent, and world values are computed on each call by walking up the
 * chain. Changes to the tree or to active flags move the scene's generation counters, which makes
 * cached activity stale without visiting the objects concerned.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

// The sum is not wrapped: 350 under a parent at 20 gives 370.
float WorldRotationOf(const SceneObject& object) {
  float rotation = 0.0f;
  for (const SceneObject* o = &object; o; o = o->parent())
    rotation += o->transform.rotation;
  return rotation;
}

}  // namespace

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetParent(SceneObject* parent) {
  // Walks up from the new parent to refuse a cycle, which would make the upward walks endless.
  // With A above B above C, A.SetParent(C) meets C, B, then A and changes nothing.
  for (SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) {
      LogParts("ERROR: cannot parent \"", name_, "\" under its own child");
      return;
    }
  }
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  scene_->StructureChanged();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (!child->destroyed_ && child->name_ == name) return child;
  }
  return nullptr;
}

SceneObject* SceneObject::FindDescendant(std::string_view name) const {
  for (SceneObject* child : children_) {
    if (child->name_ == name) return child;
    if (SceneObject* found = child->FindDescendant(name)) return found;
  }
  return nullptr;
}

bool SceneObject::ActiveInHierarchy() const {
  const std::uint64_t generation = scene_->active_generation_;
  // The recursion refreshes the ancestors it visits too, so siblings asked later stop at their
  // parent's cached answer. The scene counts from 1, so a new object's 0 forces a first
  // computation.
  if (active_generation_ != generation) {
    active_in_hierarchy_ = active_ && (!parent_ || parent_->ActiveInHierarchy());
    active_generation_ = generation;
  }
  return active_in_hierarchy_;
}

void SceneObject::SetActive(bool active) {
  // A repeated value must not move the generation, or every cached answer would be recomputed for
  // nothing.
  if (active_ == active) return;
  active_ = active;
  scene_->ActivityChanged();
}

float SceneObject::WorldRotation() const {
  return WorldRotationOf(*this);
}

Vec3 SceneObject::WorldScale() const {
  Vec3 scale = transform.scale;
  for (const SceneObject* p = parent_; p; p = p->parent_) {
    scale = {scale.x * p->transform.scale.x, scale.y * p->transform.scale.y,
             scale.z * p->transform.scale.z};
  }
  return scale;
}

// Scales the local offset by the parent's world scale, rotates it, then adds the parent's world
// position. For a parent at (10, 0) turned 90 degrees with scale 2, a child at (1, 0) becomes (2,
// 0), then (0, 2), and ends at (10, 2).
Vec3 SceneObject::WorldPosition() const {
  if (!parent_) return transform.position;
  const Vec3 origin = parent_->WorldPosition();
  const Vec3 scale = parent_->WorldScale();
  const float radians = WorldRotationOf(*parent_) * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  const float x = transform.position.x * scale.x;
  const float y = transform.position.y * scale.y;
  return {origin.x + c * x - s * y, origin.y + s * x + c * y,
          origin.z + transform.position.z * scale.z};
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *component;
  // Set before the scene is told, since Awake may run inside OnComponentAdded and use object().
  added.object_ = this;
  components_.push_back(std::move(component));
  scene_->OnComponentAdded(added);
  return added;
}

void SceneObject::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  scene_->has_destroyed_ = true;
  scene_->StructureChanged();
  for (SceneObject* child : children_)
    child->Destroy();
}

}  // namespace engine

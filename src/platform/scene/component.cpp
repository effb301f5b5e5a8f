/*
 * Reaches the owning object's transform, scene and engine through object_, which stays null until
 * SceneObject::AddComponent sets it, so these accessors can't be used in a constructor.
 */
#include "platform/scene/component.h"

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace engine {

Transform& Component::transform() const {
  return object_->transform;
}
Scene& Component::scene() const {
  return object_->scene();
}
Engine& Component::engine() const {
  return object_->scene().engine();
}
void Component::Load(const nlohmann::json&) {}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && !object().destroyed() && object().ActiveInHierarchy();
}

}  // namespace engine

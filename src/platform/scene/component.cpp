/*
 * Reaches the transform, scene and engine through the owning object, which must therefore be set
 * first, and tracks whether a behaviour is switched on.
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

void Behaviour::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag has already changed, so code called from here sees the new state.
  if (attached()) scene().ActivityChanged();
  OnEnabledChanged(enabled);
}

bool Behaviour::IsActiveAndEnabled() const {
  return enabled_ && !object().destroyed() && object().ActiveInHierarchy();
}

}  // namespace engine

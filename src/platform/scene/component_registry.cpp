/*
 * Keeps a map from type name to a plain factory function, filled with the engine's own types on
 * construction and read by Scene::Build for each component entry.
 */
#include "platform/scene/component_registry.h"

#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider2d.h"
#include "platform/scene/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/ui_components.h"

namespace engine {

// The strings are the exact, case-sensitive values a data file gives under "type", so changing one
// breaks the files that use it.
ComponentRegistry::ComponentRegistry() {
  Register<SpriteRenderer>("SpriteRenderer");
  Register<Camera>("Camera");
  Register<BoxCollider2D>("BoxCollider2D");
  Register<CircleCollider2D>("CircleCollider2D");
  Register<ParticleSystem>("ParticleSystem");
  Register<Animator>("Animator");
  Register<AudioSource>("AudioSource");
  RegisterUiComponents(*this);
}

// A name added twice keeps the later factory, so a type can be replaced after construction.
void ComponentRegistry::Add(std::string_view type_name, Factory factory) {
  factories_.insert_or_assign(std::string(type_name), factory);
}

bool ComponentRegistry::Contains(std::string_view type_name) const {
  return factories_.find(type_name) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view type_name) const {
  auto it = factories_.find(type_name);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace engine

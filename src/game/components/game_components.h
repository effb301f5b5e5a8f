// Registers the game's component types with the engine, so the main scene
// and the templates can name them, and binds the managers to each other
// (manager_binding.h). Each subsystem adds its types here.
#pragma once

#include "platform/scene/component_registry.h"

void RegisterGameComponents(engine::ComponentRegistry& registry);

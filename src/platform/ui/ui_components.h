// The interface layer's component types under the names layout files use.
// The engine's registry calls this when it is made, so every scene and
// template can use them.
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "TextLabel" (more to follow as the layer grows).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine

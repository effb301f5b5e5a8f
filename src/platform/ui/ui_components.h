// The interface layer's component types under the names layout files use.
// The engine's registry calls this when it is made, so every scene and
// template can use them.
#pragma once

namespace engine {

class ComponentRegistry;

// Registers "Canvas", "RectTransform", "Image", "TextLabel", "Button", "Toggle",
// "VerticalLayout" and "ScrollView".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine

// A plain interface layout built in code: "Canvas" and one object per element
// of the HUD's registry with the component of its kind. Every "Panel_*" is a
// full-screen box on the canvas and holds the elements listed after it, so
// buttons slide with their panel; each button has its own tappable box and is
// bound by name to its handler. No art and no fonts: what it shows is what
// the HUD writes into it.
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace test_layout {

// Builds the layout into the engine's scene (before the first frame).
void Build(engine::Engine& engine);

// The screen point at the centre of an element's layout box, from its world
// corners through the main camera.
engine::Vec2 ScreenCentre(engine::Engine& engine, std::string_view element);

// The handler a button of the layout is bound to ("" when none).
std::string_view HandlerOf(std::string_view element);

}  // namespace test_layout

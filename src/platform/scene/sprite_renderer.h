// What a world sprite needs for ordering: its sorting layer ("Background",
// "DepthFar" ... "Effects") and its order within that layer, plus the sprite
// name and tint. Drawing itself belongs to the renderer; the ray cast reports
// the order of the hit object's renderer so taps pick the front-most sprite.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Component {
 public:
  std::string sprite;
  // The loaded sprite, when the game assigned one (SetSprite); the renderer
  // draws it in preference to looking `sprite` up by name.
  const Sprite* sprite_asset = nullptr;
  std::string sorting_layer = "Default";
  int sorting_order = 0;
  Color color;
  bool visible = true;
  // Drawn as it is through the camera's full-screen effects (a sign that must
  // stay readable); it still hides behind what is drawn after it.
  bool spared_by_effects = false;

  // Assigns a loaded sprite (nullptr clears it) and keeps its name in `sprite`.
  void SetSprite(const Sprite* asset);
  // Size of the sprite in world units before scale ((0, 0) without one).
  Vec2 SpriteSize() const;

  // Keys: "sprite", "sorting_layer", "order", "color" ([r, g, b, a] in 0..1),
  // "spared_by_effects".
  void Load(const nlohmann::json& data) override;
};

}  // namespace engine

/*
 * Holds a sprite by name and, once assigned, by pointer; SetSprite updates both together, while
 * Load changes only the name.
 */
#include "platform/scene/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "platform/resources/sprite.h"

namespace engine {

void SpriteRenderer::SetSprite(const Sprite* asset) {
  sprite_asset = asset;
  if (asset) {
    sprite = asset->name;
  } else {
    sprite.clear();
  }
}

Vec2 SpriteRenderer::SpriteSize() const {
  return sprite_asset ? sprite_asset->Size() : Vec2{};
}

// Absent keys keep their current values, but a wrong type throws, which Scene::Build catches. With
// "order": "front", the sprite and layer are already read, while visible and color keep their
// defaults.
void SpriteRenderer::Load(const nlohmann::json& data) {
  sprite = data.value("sprite", sprite);
  sorting_layer = data.value("sorting_layer", sorting_layer);
  sorting_order = data.value("order", sorting_order);
  visible = data.value("visible", visible);
  if (auto it = data.find("color"); it != data.end() && it->is_array() && it->size() == 4) {
    color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
             (*it)[3].get<float>()};
  }
}

}  // namespace engine

/*
 * Holds the sprite, order and tint settings of a world sprite and reads them from JSON. SetSprite
 * keeps the asset pointer and the name in step.
 */
#include "platform/scene/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "platform/resources/json_read.h"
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

// Missing keys keep their current values. A value of the wrong type throws, which Scene::Build
// catches, leaving later fields untouched.
void SpriteRenderer::Load(const nlohmann::json& data) {
  sprite = data.value("sprite", sprite);
  sorting_layer = data.value("sorting_layer", sorting_layer);
  sorting_order = JsonIntOr(data, "order", sorting_order, "a sprite renderer");
  visible = data.value("visible", visible);
  spared_by_effects = data.value("spared_by_effects", spared_by_effects);
  if (auto it = data.find("color"); it != data.end() && it->is_array() && it->size() == 4) {
    color = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
             (*it)[3].get<float>()};
  }
}

}  // namespace engine

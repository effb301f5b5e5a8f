// A sprite atlas: one texture holding many sprites, found by name. Read from
// "Atlas/<Name>.json" next to its PNG:
//   {"texture": "<Name>.png", "width": W, "height": H,
//    "sprites": {"<name>": {"rect": [x, y, w, h], "pivot": [px, py],
//                           "pixels_per_unit": N, "border": [l, b, r, t]}}}
// with rect in pixels from the texture's top-left corner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/resources/sprite.h"
#include "platform/resources/texture_data.h"

namespace engine {

// Decodes the texture file a description names ("AtlasUI.png"); returns
// nullptr after logging its own line when it cannot.
using TextureSource = std::function<std::shared_ptr<TextureData>(const std::string& file)>;

class SpriteAtlas {
 public:
  const std::string& Name() const { return name_; }
  const std::shared_ptr<const TextureData>& GetTexture() const { return texture_; }
  // The sprite of that name, or nullptr. Pointers stay valid while the atlas lives.
  const Sprite* Find(std::string_view sprite_name) const;
  size_t Count() const { return sprites_.size(); }
  const std::unordered_map<std::string, Sprite>& Sprites() const { return sprites_; }

 private:
  friend std::shared_ptr<SpriteAtlas> ParseAtlasJson(std::string_view, const TextureSource&,
                                                     const std::string&);
  std::string name_;
  std::shared_ptr<const TextureData> texture_;
  std::unordered_map<std::string, Sprite> sprites_;
};

// Builds the atlas from its description, fetching the texture it names from
// `texture_for`. Logs one "ERROR: " line naming `name` and returns nullptr on
// bad JSON, missing or mistyped fields, a rect outside the texture, negative or
// zero sizes, or a size that disagrees with the texture.
std::shared_ptr<SpriteAtlas> ParseAtlasJson(std::string_view json_text,
                                            const TextureSource& texture_for,
                                            const std::string& name);

}  // namespace engine

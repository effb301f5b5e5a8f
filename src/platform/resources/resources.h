// The resource cache: loads the game's named resources from the bundle folder
// once and hands out shared, immutable references that stay valid for as long
// as anyone holds them (and at least as long as the cache lives).
//
//   name                                 file(s) in the bundle
//   "Atlas/AtlasUI"                      Atlas/AtlasUI.json + the PNG it names
//   "Logos/Icon 512x512"                 Logos/Icon 512x512.png
//   "Audio/sound/Sound_Regular_Button"   Audio/sound/Sound_Regular_Button.ogg
//   "Fonts/Quicksand"                    Fonts/Quicksand.json + the PNG it names
//   "Materials/<name>"                   Materials/<name>.json
//   "Fonts/materials/<name>"             Fonts/materials/<name>.json, else Materials/<name>.json
//   "Gradients/<name>"                   Gradients/<name>.json
//   "Languages/LocalizationText"         Languages/LocalizationText.xml (.json, .txt)
//   "Prefabs/Button_ScrollView"          Prefabs/Button_ScrollView.json (.xml, .txt)
//
// A missing or broken resource gives one log line ("ERROR: ..." naming it) and
// nullptr; the failure is remembered, so asking again neither re-reads the
// file nor repeats the line. Nothing here throws. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/resources/audio_clip.h"
#include "platform/resources/color_gradient.h"
#include "platform/resources/font.h"
#include "platform/resources/material.h"
#include "platform/resources/resource_path.h"
#include "platform/resources/sprite.h"
#include "platform/resources/sprite_atlas.h"
#include "platform/resources/text_asset.h"
#include "platform/resources/texture_data.h"

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path bundle_root);

  // The process-wide cache the game loads through. Its root is the
  // BRIMBLOW_BUNDLE_DIR environment variable when set, else the bundle folder
  // of the build; the app points it elsewhere with SetSharedRoot (--bundle DIR).
  static Resources& Shared();
  // Points the shared cache at another folder and empties it (tests use this
  // as their reset).
  static void SetSharedRoot(const std::filesystem::path& bundle_root);
  static std::filesystem::path DefaultBundleRoot();

  const std::filesystem::path& Root() const { return folder_.Root(); }

  std::shared_ptr<const TextureData> LoadTexture(std::string_view name);
  std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view name);
  // A sprite of an atlas; the reference keeps its atlas alive. A sprite the
  // atlas lacks gives one "WARNING: " line and nullptr.
  std::shared_ptr<const Sprite> LoadSprite(std::string_view atlas_name,
                                           std::string_view sprite_name);
  std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view name);
  std::shared_ptr<const Material> LoadMaterial(std::string_view name);
  std::shared_ptr<const ColorGradient> LoadGradient(std::string_view name);
  std::shared_ptr<const Font> LoadFont(std::string_view name);
  std::shared_ptr<const TextAsset> LoadText(std::string_view name);

  // Load<TextureData>(name), Load<AudioClip>(name) ...: the same as the getters.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view name);

  // Drops every cached entry (references already handed out stay valid) and
  // re-reads the bundle's folder list.
  void Clear();
  // Entries cached, failures included.
  size_t CachedCount() const;

 private:
  template <class T>
  using Cache = std::unordered_map<std::string, std::shared_ptr<const T>>;

  // Reads `name` + the first extension that exists; logs and returns nothing
  // when none does.
  std::optional<std::vector<std::uint8_t>> ReadResource(
      const char* kind, std::string_view name, std::initializer_list<std::string_view> extensions);
  // The PNG next to a JSON description ("Atlas/" + "AtlasUI.png").
  std::shared_ptr<TextureData> ReadSiblingPng(const char* kind, std::string_view name,
                                              const std::string& file);

  BundleFolder folder_;
  Cache<TextureData> textures_;
  Cache<SpriteAtlas> atlases_;
  Cache<AudioClip> clips_;
  Cache<Material> materials_;
  Cache<ColorGradient> gradients_;
  Cache<Font> fonts_;
  Cache<TextAsset> texts_;
  std::set<std::pair<std::string, std::string>> missing_sprites_;
};

template <>
inline std::shared_ptr<const TextureData> Resources::Load<TextureData>(std::string_view name) {
  return LoadTexture(name);
}
template <>
inline std::shared_ptr<const SpriteAtlas> Resources::Load<SpriteAtlas>(std::string_view name) {
  return LoadAtlas(name);
}
template <>
inline std::shared_ptr<const AudioClip> Resources::Load<AudioClip>(std::string_view name) {
  return LoadAudioClip(name);
}
template <>
inline std::shared_ptr<const Material> Resources::Load<Material>(std::string_view name) {
  return LoadMaterial(name);
}
template <>
inline std::shared_ptr<const ColorGradient> Resources::Load<ColorGradient>(std::string_view name) {
  return LoadGradient(name);
}
template <>
inline std::shared_ptr<const Font> Resources::Load<Font>(std::string_view name) {
  return LoadFont(name);
}
template <>
inline std::shared_ptr<const TextAsset> Resources::Load<TextAsset>(std::string_view name) {
  return LoadText(name);
}

}  // namespace engine

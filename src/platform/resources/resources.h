// The resource cache: loads the game's named resources from the bundle folder
// once and hands out shared, immutable references that stay valid for as long
// as anyone holds them (and at least as long as the cache lives).
//
//   name                                 file(s) in the bundle
//   "Atlas/AtlasUI"                      Atlas/AtlasUI.json + the PNG it names
//   "Logos/Icon 512x512"                 Logos/Icon 512x512.png
//   "Audio/sound/Sound_Regular_Button"   Audio/sound/Sound_Regular_Button.ogg
//   "Fonts/Quicksand"                    Fonts/Quicksand.json + the PNG it names, and
//                                        the fonts its "fallback" list names
//   "Materials/<name>"                   Materials/<name>.json
//   "Fonts/materials/<name>"             Fonts/materials/<name>.json, else Materials/<name>.json
//   "Gradients/<name>"                   Gradients/<name>.json
//   "Languages/LocalizationText"         Languages/LocalizationText.xml (.json, .txt)
//   "Prefabs/Button_ScrollView"          Prefabs/Button_ScrollView.json (.xml, .txt)
//
// A missing or broken resource gives one log line ("ERROR: ..." naming it) and
// nullptr; the failure is remembered, so asking again neither re-reads the
// file nor repeats the line. Nothing here throws. Main thread only, except
// the decoding PrefetchPngs and PrefetchClips hand to worker threads.
#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

  // A bundle that arrives in parts (the browser's): `names` ("Fonts/Lobster",
  // "Audio/music/...") are on their way. Until LaterArrived, loading one gives
  // nullptr with no log line, and nothing is cached for it.
  void AwaitLater(std::vector<std::string> names);
  bool Awaiting() const { return !awaited_.empty(); }
  bool Awaited(std::string_view name) const;
  // Whether the font `name` is on its way: its own face, or a face it falls
  // back on. A font of the present part that names an awaited fallback loads
  // without it until the part arrives (and is not cached so).
  bool FontAwaited(std::string_view name);
  // Something needs the awaited part now: the backend fetches it at once
  // instead of when it would have. Each ask counts: a backend whose fetch
  // has failed for good tries again at the next one.
  void WantLater() { ++later_wants_; }
  bool LaterWanted() const { return later_wants_ > 0 && Awaiting(); }
  int LaterWants() const { return later_wants_; }
  // The part is in the bundle's folder now: it is read again, and every name
  // loads from here on.
  void LaterArrived();

  // Starts decoding every PNG of some bundle folders ("Atlas"), or single
  // PNGs by resource name ("Fonts/Quicksand"), on `threads` worker threads,
  // largest first, so that the atlases, fonts and textures loaded later find
  // their pixels ready (or wait only for the rest). Each further thread
  // finishes sooner but holds one more decode's memory at a time. A file
  // that fails is decoded again when it is loaded, which logs why. Without
  // threads (the browser build) it does nothing.
  void PrefetchPngs(std::initializer_list<std::string_view> folders, int threads = 1);
  // The same for the audio clips of some folders ("Audio/sound"), on a
  // worker of their own: sounds decoded, music checked and kept compressed.
  void PrefetchClips(std::initializer_list<std::string_view> folders);

  // Whether loaded textures hold their full pixels until the renderer has
  // uploaded them (the default), or only their previews: where nothing draws
  // (the headless game) the pixels are never wanted. Turning it off lets go
  // of the pixels held now; either way they are read again when asked for.
  void SetKeepPixels(bool keep);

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
  // A font as its file describes it, without its fallbacks.
  std::shared_ptr<const Font> LoadFontFace(std::string_view name);
  // The PNG next to a JSON description ("Atlas/" + "AtlasUI.png").
  std::shared_ptr<TextureData> ReadSiblingPng(const char* kind, std::string_view name,
                                              const std::string& file);

  // A prefetched PNG's decoding, by resource name ("Atlas/AtlasUI").
  std::shared_ptr<TextureData> TakePrefetched(const std::string& png_name);
  // A texture decoded from `png_name`: taught to read its pixels again, and
  // let go of them when they are not kept.
  std::shared_ptr<TextureData> Finish(std::shared_ptr<TextureData> texture,
                                      const std::string& png_name);
  TextureKeep Keep() const {
    return keep_pixels_ ? TextureKeep::kPixels : TextureKeep::kPreviewOnly;
  }

  BundleFolder folder_;
  std::unordered_map<std::string, std::future<std::shared_ptr<TextureData>>> prefetched_;
  std::unordered_map<std::string, std::future<std::shared_ptr<AudioClip>>> prefetched_clips_;
  // The prefetch workers; they hold nothing of the cache, and going away
  // waits for them to finish.
  std::vector<std::future<void>> workers_;
  Cache<TextureData> textures_;
  Cache<SpriteAtlas> atlases_;
  Cache<AudioClip> clips_;
  Cache<Material> materials_;
  Cache<ColorGradient> gradients_;
  Cache<Font> fonts_;
  Cache<Font> font_faces_;
  Cache<TextAsset> texts_;
  std::set<std::pair<std::string, std::string>> missing_sprites_;
  std::set<std::string, std::less<>> awaited_;
  int later_wants_ = 0;
  bool keep_pixels_ = true;
  // Every texture loaded, to let go of their pixels when that is asked for.
  std::vector<std::weak_ptr<const TextureData>> loaded_textures_;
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

/*
 * Loads named assets through one cache per type. Each cached getter gives CachedLoad a lambda that
 * fetches bytes with ReadResource and passes them to a decoder or parser. Atlases and fonts also
 * supply a callback, served by ReadSiblingPng, for the texture their JSON names. LoadSprite adds
 * no cache of its own but looks inside a cached atlas. Null results are cached too, so a repaired
 * file is picked up only after Clear or SetSharedRoot.
 */
#include "platform/resources/resources.h"

#include <cstdlib>

#include "platform/resources/resource_log.h"

// BRIMBLOW_DEFAULT_BUNDLE_DIR, the bundle folder of this build, comes from the
// build files (src/platform/resources/CMakeLists.txt).

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kFontMaterialPrefix = "Fonts/materials/";

// The view borrows the vector's memory, so the vector must outlive its use.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The folder part of a name, with its slash: "Atlas/" for "Atlas/AtlasUI".
std::string FolderOf(std::string_view name) {
  const size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
}

// Looks `name` up in `cache`, or loads it with `load` and remembers the result
// (a failure too, so it is reported once).
template <class T, class LoadFn>
std::shared_ptr<const T> CachedLoad(
    std::unordered_map<std::string, std::shared_ptr<const T>>& cache, std::string_view name,
    LoadFn load) {
  // The key is the name as spelled: "atlas/AtlasUI" and "Atlas/AtlasUI" may reach the same file
  // but are cached as separate entries.
  std::string key(name);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<const T> loaded = load();
  cache.emplace(std::move(key), loaded);
  return loaded;
}

}  // namespace

Resources::Resources(fs::path bundle_root) : folder_(std::move(bundle_root)) {}

fs::path Resources::DefaultBundleRoot() {
  // An empty variable counts as unset.
  if (const char* env = std::getenv("BRIMBLOW_BUNDLE_DIR"); env != nullptr && *env != '\0') {
    return fs::path(env);
  }
  return fs::path(BRIMBLOW_DEFAULT_BUNDLE_DIR);
}

namespace {
// A function-local static is created on first use, and gives Shared and SetSharedRoot the same
// pointer to work on.
std::unique_ptr<Resources>& SharedSlot() {
  static std::unique_ptr<Resources> shared;
  return shared;
}
}  // namespace

Resources& Resources::Shared() {
  auto& slot = SharedSlot();
  if (!slot) slot = std::make_unique<Resources>(DefaultBundleRoot());
  return *slot;
}

// Destroys the previous Resources, so a Resources& obtained earlier from Shared() must not be used
// afterwards. Assets already handed out are shared pointers and live on.
void Resources::SetSharedRoot(const fs::path& bundle_root) {
  SharedSlot() = std::make_unique<Resources>(bundle_root);
}

// Forgetting missing_sprites_ lets a sprite warning be logged again. The rescan lets folders added
// since the last scan match without regard to case.
void Resources::Clear() {
  textures_.clear();
  atlases_.clear();
  clips_.clear();
  materials_.clear();
  gradients_.clear();
  fonts_.clear();
  texts_.clear();
  missing_sprites_.clear();
  folder_.Rescan();
}

// missing_sprites_ is left out, as it records warnings rather than loaded entries.
size_t Resources::CachedCount() const {
  return textures_.size() + atlases_.size() + clips_.size() + materials_.size() +
         gradients_.size() + fonts_.size() + texts_.size();
}

std::optional<std::vector<std::uint8_t>> Resources::ReadResource(
    const char* kind, std::string_view name, std::initializer_list<std::string_view> extensions) {
  std::string problem;
  // Extensions are tried in the given order, and only "file not found" moves on to the next. A
  // file that exists but cannot be read ends the search with its own log line.
  for (std::string_view ext : extensions) {
    if (auto path = folder_.Resolve(name, ext, &problem)) {
      auto bytes = ReadFileBytes(*path);
      if (!bytes) {
        ResourceLog(std::string("ERROR: ") + kind + " \"" + PrintableName(name) +
                    "\": cannot read the file, or it is larger than the loader accepts");
      }
      return bytes;
    }
    // A refused name or a link out of the bundle is refused under every extension.
    if (!problem.starts_with("file not found")) break;
  }
  // `problem` holds the last attempt only: when a text has no file at all, the line names the .txt
  // one.
  ResourceLog(std::string("ERROR: ") + kind + " \"" + PrintableName(name) + "\": " + problem);
  return std::nullopt;
}

std::shared_ptr<TextureData> Resources::ReadSiblingPng(const char* kind, std::string_view name,
                                                       const std::string& file) {
  // The minimum of five characters refuses a bare ".png". Refusing slashes keeps the texture in
  // the folder of its JSON, and the extension must be lower case.
  if (file.empty() || file.find('/') != std::string::npos || file.size() < 5 ||
      file.compare(file.size() - 4, 4, ".png") != 0) {
    ResourceLog(std::string("ERROR: ") + kind + " \"" + PrintableName(name) +
                "\": \"texture\" must name a .png file beside it");
    return nullptr;
  }
  // ReadResource appends the extension again, so it is removed here: "Atlas/AtlasUI" with
  // "AtlasUI.png" gives "Atlas/AtlasUI".
  const std::string png_name = FolderOf(name) + file.substr(0, file.size() - 4);
  auto bytes = ReadResource(kind, png_name, {".png"});
  if (!bytes) return nullptr;
  // The result bypasses textures_, so LoadTexture on the same PNG yields a separate object. This
  // matters for fonts, whose parser rewrites the texture's channels and would otherwise alter a
  // shared entry.
  return DecodePng(*bytes, png_name);
}

std::shared_ptr<const TextureData> Resources::LoadTexture(std::string_view name) {
  return CachedLoad(textures_, name, [&]() -> std::shared_ptr<const TextureData> {
    auto bytes = ReadResource("texture", name, {".png"});
    return bytes ? DecodePng(*bytes, std::string(name)) : nullptr;
  });
}

std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(std::string_view name) {
  return CachedLoad(atlases_, name, [&]() -> std::shared_ptr<const SpriteAtlas> {
    auto bytes = ReadResource("sprite atlas", name, {".json"});
    if (!bytes) return nullptr;
    // The callback captures `name` by reference, so it may be called only while this load is
    // running.
    return ParseAtlasJson(
        AsText(*bytes),
        [&](const std::string& file) { return ReadSiblingPng("sprite atlas", name, file); },
        std::string(name));
  });
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view atlas_name,
                                                    std::string_view sprite_name) {
  auto atlas = LoadAtlas(atlas_name);
  // No message is needed here, since the atlas failure was logged when it was first loaded.
  if (!atlas) return nullptr;
  const Sprite* sprite = atlas->Find(sprite_name);
  if (sprite == nullptr) {
    // emplace reports true only for a new pair, so each missing sprite is logged once until Clear.
    if (missing_sprites_.emplace(std::string(atlas_name), std::string(sprite_name)).second) {
      ResourceLog("WARNING: sprite \"" + PrintableName(sprite_name) + "\" not found in atlas \"" +
                  PrintableName(atlas_name) + "\"");
    }
    return nullptr;
  }
  // Points at the sprite but shares ownership of the atlas, because the sprite lives inside the
  // atlas and is not allocated on its own.
  return std::shared_ptr<const Sprite>(atlas, sprite);
}

std::shared_ptr<const AudioClip> Resources::LoadAudioClip(std::string_view name) {
  return CachedLoad(clips_, name, [&]() -> std::shared_ptr<const AudioClip> {
    auto bytes = ReadResource("audio clip", name, {".ogg"});
    return bytes ? DecodeOggVorbis(*bytes, std::string(name)) : nullptr;
  });
}

std::shared_ptr<const Material> Resources::LoadMaterial(std::string_view name) {
  return CachedLoad(materials_, name, [&]() -> std::shared_ptr<const Material> {
    std::string file_name(name);
    // Font materials are asked for under the fonts' folder but live with the
    // other materials.
    if (name.starts_with(kFontMaterialPrefix) && !folder_.Resolve(name, ".json")) {
      // "Fonts/materials/Bold" becomes "Materials/Bold" when the first has no usable file. A read
      // error then names the second path, while the cache key and the name given to the parser
      // stay as requested.
      file_name = "Materials/" + std::string(name.substr(kFontMaterialPrefix.size()));
    }
    auto bytes = ReadResource("material", file_name, {".json"});
    return bytes ? ParseMaterialJson(AsText(*bytes), std::string(name)) : nullptr;
  });
}

std::shared_ptr<const ColorGradient> Resources::LoadGradient(std::string_view name) {
  return CachedLoad(gradients_, name, [&]() -> std::shared_ptr<const ColorGradient> {
    auto bytes = ReadResource("colour gradient", name, {".json"});
    return bytes ? ParseGradientJson(AsText(*bytes), std::string(name)) : nullptr;
  });
}

std::shared_ptr<const Font> Resources::LoadFont(std::string_view name) {
  return CachedLoad(fonts_, name, [&]() -> std::shared_ptr<const Font> {
    auto bytes = ReadResource("font", name, {".json"});
    if (!bytes) return nullptr;
    return ParseFontJson(
        AsText(*bytes), [&](const std::string& file) { return ReadSiblingPng("font", name, file); },
        std::string(name));
  });
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view name) {
  return CachedLoad(texts_, name, [&]() -> std::shared_ptr<const TextAsset> {
    // The order decides when several files exist: .xml is read before .json, and .json before
    // .txt. The content is not parsed here, and an empty file is a successful load with empty
    // text.
    auto bytes = ReadResource("text", name, {".xml", ".json", ".txt"});
    if (!bytes) return nullptr;
    auto text = std::make_shared<TextAsset>();
    text->name = std::string(name);
    text->text.assign(AsText(*bytes));
    return text;
  });
}

}  // namespace engine

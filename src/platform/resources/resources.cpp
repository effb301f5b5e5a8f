#include "platform/resources/resources.h"

#include <algorithm>
#include <atomic>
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
// (a failure too, so it is reported once). A name still on its way is neither
// loaded nor remembered.
template <class T, class LoadFn>
std::shared_ptr<const T> CachedLoad(
    std::unordered_map<std::string, std::shared_ptr<const T>>& cache, std::string_view name,
    bool awaited, LoadFn load) {
  if (awaited) return nullptr;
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

void Resources::Clear() {
  textures_.clear();
  atlases_.clear();
  clips_.clear();
  materials_.clear();
  gradients_.clear();
  fonts_.clear();
  font_faces_.clear();
  texts_.clear();
  missing_sprites_.clear();
  loaded_textures_.clear();
  for (auto& worker : workers_)
    worker.wait();  // the decodes under way
  workers_.clear();
  prefetched_.clear();
  prefetched_clips_.clear();
  folder_.Rescan();
}

void Resources::AwaitLater(std::vector<std::string> names) {
  awaited_.clear();
  awaited_.insert(std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
}

bool Resources::Awaited(std::string_view name) const {
  return !awaited_.empty() && awaited_.find(name) != awaited_.end();
}

bool Resources::FontAwaited(std::string_view name) {
  if (awaited_.empty()) return false;
  if (Awaited(name)) return true;
  const std::shared_ptr<const Font> face = LoadFontFace(name);
  if (!face) return false;
  for (const std::string& fallback : face->fallback_names)
    if (Awaited(FolderOf(name) + fallback)) return true;
  return false;
}

void Resources::LaterArrived() {
  awaited_.clear();
  later_wants_ = 0;
  folder_.Rescan();
}

size_t Resources::CachedCount() const {
  return textures_.size() + atlases_.size() + clips_.size() + materials_.size() +
         gradients_.size() + fonts_.size() + font_faces_.size() + texts_.size();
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
  if (file.empty() || file.find('/') != std::string::npos || file.size() < 5 ||
      file.compare(file.size() - 4, 4, ".png") != 0) {
    ResourceLog(std::string("ERROR: ") + kind + " \"" + PrintableName(name) +
                "\": \"texture\" must name a .png file beside it");
    return nullptr;
  }
  const std::string png_name = FolderOf(name) + file.substr(0, file.size() - 4);
  if (auto ready = TakePrefetched(png_name)) return Finish(std::move(ready), png_name);
  auto bytes = ReadResource(kind, png_name, {".png"});
  if (!bytes) return nullptr;
  return Finish(DecodePng(*bytes, png_name, Keep()), png_name);
}

std::shared_ptr<TextureData> Resources::Finish(std::shared_ptr<TextureData> texture,
                                               const std::string& png_name) {
  if (!texture) return nullptr;
  if (auto path = folder_.Resolve(png_name, ".png")) {
    texture->reload = [path = *path, png_name]() -> std::vector<std::uint8_t> {
      auto bytes = ReadFileBytes(path);
      auto again = bytes ? DecodePng(*bytes, png_name) : nullptr;
      return again ? std::move(again->pixels) : std::vector<std::uint8_t>();
    };
  }
  if (!keep_pixels_) texture->ReleasePixels();
  std::erase_if(loaded_textures_, [](const auto& t) { return t.expired(); });
  loaded_textures_.push_back(texture);
  return texture;
}

void Resources::SetKeepPixels(bool keep) {
  keep_pixels_ = keep;
  if (keep) return;
  for (const auto& held : loaded_textures_) {
    if (auto texture = held.lock()) texture->ReleasePixels();
  }
}

namespace {

// Starts `threads` workers that read and decode every file with `extension`
// in `folders` (or the one file an entry names), taking the largest left
// each time (a decode briefly holds twice its result: one worker keeps the
// peak to the biggest file's, two to the two biggest), and adds each file's
// future result to `into` under its resource name.
template <class T, class Decode>
void Prefetch(const BundleFolder& bundle, std::initializer_list<std::string_view> folders,
              int threads, const char* extension, Decode decode,
              std::unordered_map<std::string, std::future<std::shared_ptr<T>>>& into,
              std::vector<std::future<void>>& workers) {
#if defined(__EMSCRIPTEN__)
  (void)bundle, (void)folders, (void)threads, (void)extension, (void)decode, (void)into,
      (void)workers;
#else
  struct Job {
    std::string name;
    fs::path file;
    std::uintmax_t size = 0;
    std::promise<std::shared_ptr<T>> done;
  };
  auto jobs = std::make_shared<std::vector<Job>>();
  for (std::string_view folder : folders) {
    std::error_code error;
    if (!fs::is_directory(bundle.Root() / std::string(folder), error)) {
      // One file, by its resource name.
      std::string name(folder);
      const auto resolved = bundle.Resolve(name, extension);
      if (!resolved || into.contains(name)) continue;
      const std::uintmax_t size = fs::file_size(*resolved, error);
      jobs->push_back({std::move(name), *resolved, error ? 0 : size, {}});
      continue;
    }
    for (const auto& entry : fs::directory_iterator(bundle.Root() / std::string(folder), error)) {
      const fs::path& path = entry.path();
      if (!entry.is_regular_file(error) || path.extension() != extension) continue;
      std::string name = std::string(folder) + "/" + path.stem().string();
      // Only what the loader itself would open under that name.
      const auto resolved = bundle.Resolve(name, extension);
      if (!resolved || into.contains(name)) continue;
      jobs->push_back({std::move(name), *resolved, entry.file_size(error), {}});
    }
  }
  if (jobs->empty()) return;
  std::sort(jobs->begin(), jobs->end(), [](const Job& x, const Job& y) { return x.size > y.size; });
  std::vector<std::pair<std::string, std::future<std::shared_ptr<T>>>> futures;
  for (Job& job : *jobs)
    futures.emplace_back(job.name, job.done.get_future());
  // The workers share the list: each takes the next job not yet taken, so
  // every job is done as long as one of them started.
  auto next = std::make_shared<std::atomic<size_t>>(0);
  int started = 0;
  for (int t = 0; t < std::max(threads, 1); ++t) {
    try {
      workers.push_back(std::async(std::launch::async, [jobs, next, decode] {
        for (size_t i = (*next)++; i < jobs->size(); i = (*next)++) {
          Job& job = (*jobs)[i];
          auto bytes = ReadFileBytes(job.file);
          // Quietly: a failure is loaded and reported again on the main thread.
          job.done.set_value(bytes ? decode(*bytes, job.name) : nullptr);
        }
      }));
      ++started;
    } catch (const std::system_error&) {
      break;  // no more threads to be had
    }
  }
  if (started == 0) return;  // everything loads as usual
  for (auto& [name, future] : futures)
    into.emplace(std::move(name), std::move(future));
#endif
}

// The prefetched result for `name`, waited for, or nullptr (none, or it failed).
template <class T>
std::shared_ptr<T> Take(std::unordered_map<std::string, std::future<std::shared_ptr<T>>>& from,
                        const std::string& name) {
  auto it = from.find(name);
  if (it == from.end()) return nullptr;
  std::shared_ptr<T> result = it->second.get();
  from.erase(it);
  return result;
}

}  // namespace

void Resources::PrefetchPngs(std::initializer_list<std::string_view> folders, int threads) {
  const TextureKeep keep = Keep();
  const auto decode = [keep](std::span<const std::uint8_t> bytes, const std::string& name) {
    return DecodePngQuietly(bytes, name, keep);
  };
  Prefetch<TextureData>(folder_, folders, threads, ".png", decode, prefetched_, workers_);
}

void Resources::PrefetchClips(std::initializer_list<std::string_view> folders) {
  Prefetch<AudioClip>(folder_, folders, 1, ".ogg", &LoadOggVorbisQuietly, prefetched_clips_,
                      workers_);
}

std::shared_ptr<TextureData> Resources::TakePrefetched(const std::string& png_name) {
  std::shared_ptr<TextureData> texture = Take(prefetched_, png_name);
  // Ids follow the order of use, as without the prefetch.
  if (texture) texture->id = NextTextureId();
  return texture;
}

std::shared_ptr<const TextureData> Resources::LoadTexture(std::string_view name) {
  return CachedLoad(textures_, name, Awaited(name), [&]() -> std::shared_ptr<const TextureData> {
    const std::string png_name(name);
    if (auto ready = TakePrefetched(png_name)) return Finish(std::move(ready), png_name);
    auto bytes = ReadResource("texture", name, {".png"});
    return bytes ? Finish(DecodePng(*bytes, png_name, Keep()), png_name) : nullptr;
  });
}

std::shared_ptr<const SpriteAtlas> Resources::LoadAtlas(std::string_view name) {
  return CachedLoad(atlases_, name, Awaited(name), [&]() -> std::shared_ptr<const SpriteAtlas> {
    auto bytes = ReadResource("sprite atlas", name, {".json"});
    if (!bytes) return nullptr;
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
  return CachedLoad(clips_, name, Awaited(name), [&]() -> std::shared_ptr<const AudioClip> {
    if (auto ready = Take(prefetched_clips_, std::string(name))) return ready;
    auto bytes = ReadResource("audio clip", name, {".ogg"});
    return bytes ? LoadOggVorbis(*bytes, std::string(name)) : nullptr;
  });
}

std::shared_ptr<const Material> Resources::LoadMaterial(std::string_view name) {
  return CachedLoad(materials_, name, Awaited(name), [&]() -> std::shared_ptr<const Material> {
    std::string file_name(name);
    // Font materials are asked for under the fonts' folder but live with the
    // other materials.
    if (name.starts_with(kFontMaterialPrefix) && !folder_.Resolve(name, ".json")) {
      file_name = "Materials/" + std::string(name.substr(kFontMaterialPrefix.size()));
    }
    auto bytes = ReadResource("material", file_name, {".json"});
    return bytes ? ParseMaterialJson(AsText(*bytes), std::string(name)) : nullptr;
  });
}

std::shared_ptr<const ColorGradient> Resources::LoadGradient(std::string_view name) {
  return CachedLoad(gradients_, name, Awaited(name), [&]() -> std::shared_ptr<const ColorGradient> {
    auto bytes = ReadResource("colour gradient", name, {".json"});
    return bytes ? ParseGradientJson(AsText(*bytes), std::string(name)) : nullptr;
  });
}

std::shared_ptr<const Font> Resources::LoadFontFace(std::string_view name) {
  return CachedLoad(font_faces_, name, Awaited(name), [&]() -> std::shared_ptr<const Font> {
    auto bytes = ReadResource("font", name, {".json"});
    if (!bytes) return nullptr;
    return ParseFontJson(
        AsText(*bytes), [&](const std::string& file) { return ReadSiblingPng("font", name, file); },
        std::string(name));
  });
}

std::shared_ptr<const Font> Resources::LoadFont(std::string_view name) {
  const auto load = [&]() -> std::shared_ptr<const Font> {
    std::shared_ptr<const Font> face = LoadFontFace(name);
    if (!face || face->fallback_names.empty()) return face;
    // The fallbacks are faces (no chains of their own), so fonts that name
    // each other hold no cycle; the atlas textures are shared, not copied.
    auto font = std::make_shared<Font>(*face);
    for (const std::string& fallback : face->fallback_names) {
      if (auto f = LoadFontFace(FolderOf(name) + fallback)) font->fallbacks.push_back(std::move(f));
    }
    return font;
  };
  // Without a fallback still on its way it is built once; with one, each
  // time until the part arrives, so that the font then gets it.
  if (!Awaited(name) && FontAwaited(name)) return load();
  return CachedLoad(fonts_, name, Awaited(name), load);
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view name) {
  return CachedLoad(texts_, name, Awaited(name), [&]() -> std::shared_ptr<const TextAsset> {
    auto bytes = ReadResource("text", name, {".xml", ".json", ".txt"});
    if (!bytes) return nullptr;
    auto text = std::make_shared<TextAsset>();
    text->name = std::string(name);
    text->text.assign(AsText(*bytes));
    return text;
  });
}

}  // namespace engine

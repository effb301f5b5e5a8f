/*
 * Lays the keys found in an atlas' JSON over the struct's defaults. The atlas-wide values are read
 * and range-checked before the per-sprite entries, and parse errors and wrongly typed values leave
 * through one catch. A sprite's pivot and pixels per unit stay empty when not given, so falling
 * back to the atlas' values is left to the caller.
 */
#include "atlas_settings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bake {

std::optional<AtlasSettings> ReadAtlasSettings(const std::string& path) {
  AtlasSettings settings;
  if (!std::filesystem::exists(path)) return settings;
  std::ifstream in(path);
  try {
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, true, /*ignore_comments=*/true);
    // The current default doubles as the fallback, so an absent key changes nothing. A key of the
    // wrong type throws and ends in the catch below.
    settings.scale = j.value("scale", settings.scale);
    settings.pixels_per_unit = j.value("pixels_per_unit", settings.pixels_per_unit);
    settings.padding = j.value("padding", settings.padding);
    settings.max_size = j.value("max_size", settings.max_size);
    settings.palette_quality = j.value("palette_quality", settings.palette_quality);
    if (j.contains("pivot")) settings.pivot = j.at("pivot").get<std::array<double, 2>>();
    if (settings.scale <= 0 || settings.pixels_per_unit <= 0 || settings.padding < 0 ||
        settings.max_size < 16 || settings.palette_quality < 0 || settings.palette_quality > 100) {
      std::fprintf(
          stderr,
          "Error: %s: scale, pixels_per_unit, padding, max_size or palette_quality out of range\n",
          path.c_str());
      return std::nullopt;
    }
    if (j.contains("sprites")) {
      for (const auto& [name, s] : j.at("sprites").items()) {
        SpriteSettings sprite;
        if (s.contains("pivot")) sprite.pivot = s.at("pivot").get<std::array<double, 2>>();
        if (s.contains("pixels_per_unit"))
          sprite.pixels_per_unit = s.at("pixels_per_unit").get<double>();
        if (s.contains("border")) sprite.border = s.at("border").get<std::array<int, 4>>();
        settings.sprites[name] = sprite;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    std::fprintf(stderr, "Error: %s: %s\n", path.c_str(), e.what());
    return std::nullopt;
  }
  return settings;
}

}  // namespace bake

// The settings file next to an atlas' SVG sources (assets/art/<Atlas>/atlas.json).
//
//   {"scale": 1.0, "pixels_per_unit": 100, "padding": 2, "max_size": 2048, "pivot": [0.5, 0.5],
//    "palette_quality": 90,
//    "sprites": {"<name>": {"pivot": [0.5, 0.5], "pixels_per_unit": 100,
//                           "border": [l, b, r, t]}}}
//
// Comments (// and /* */) are allowed. Every key is optional; per-sprite values
// fall back to the atlas' own.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

namespace bake {

struct SpriteSettings {
  std::optional<std::array<double, 2>> pivot;  // none: the atlas' value
  std::optional<double> pixels_per_unit;       // none: the atlas' value
  std::array<int, 4> border{0, 0, 0, 0};  // slice borders left, bottom, right, top, output pixels
};

struct AtlasSettings {
  double scale = 1.0;  // output pixels per SVG user unit, before the build-wide factor
  double pixels_per_unit = 100.0;
  std::array<double, 2> pivot{0.5, 0.5};  // fractions of the canvas from its lower-left corner
  int padding = 2;
  int max_size = 2048;
  // Stored as 256 colours when libimagequant reaches this quality (0..100);
  // 0 keeps full colour.
  int palette_quality = 0;
  std::map<std::string, SpriteSettings> sprites;
};

// Reads the file; a missing file gives the defaults, a malformed one nothing
// (with the reason on stderr).
std::optional<AtlasSettings> ReadAtlasSettings(const std::string& path);

}  // namespace bake

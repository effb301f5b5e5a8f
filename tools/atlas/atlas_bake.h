// Baking one atlas: every SVG of a folder rasterised, packed into one texture with
// extruded edges, and written as <out_dir>/<name>.png plus <out_dir>/<name>.json:
//
//   {"texture": "<name>.png", "width": W, "height": H,
//    "sprites": {"<sprite>": {"rect": [x, y, w, h], "pivot": [px, py],
//                             "pixels_per_unit": N, "border": [l, b, r, t]}}}
//
// rect counts pixels from the texture's top-left corner; the PNG is straight-alpha RGBA,
// or 256 straight-alpha colours where the atlas' settings ask for a palette.
#pragma once

#include <string>

namespace bake {

// `factor` multiplies the atlas' scale (the build-wide raster factor); pixels per
// unit and borders are multiplied by it too, so world sizes do not change with it.
// Returns false, with the reason on stderr, when anything fails.
bool BakeAtlas(const std::string& src_dir, const std::string& out_dir, const std::string& name,
               double factor);

// Renders one SVG at `scale` pixels per user unit into a PNG of its own (logos, icons).
bool BakeTexture(const std::string& svg_path, const std::string& png_path, double scale);

}  // namespace bake

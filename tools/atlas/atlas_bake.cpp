/*
 * Turns SVG drawings into game textures, either a directory of them packed into one atlas or a
 * single drawing on its own. For an atlas, each SVG is rasterised, has its transparent edges
 * coloured, gets a place in the texture, is copied there, and is then described in a JSON file
 * beside the PNG. Packing has to come before copying and before the JSON, because both read the
 * positions it stores in the sprites. Failures are reported by returning false, and an atlas
 * writes no output until its sprites have been rasterised and packed.
 */
#include "atlas_bake.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "atlas_settings.h"
#include "image.h"
#include "svg_raster.h"

namespace bake {
namespace {

namespace fs = std::filesystem;

// The name is the SVG's file name without extension; it is the key both into the per-sprite
// settings and in the written JSON.
struct Sprite {
  std::string name;
  Image image;
  // Stay 0 until Pack finds a size that holds all the sprites.
  int x = 0, y = 0;  // position of the sprite's own pixels in the texture
};

// Gives fully transparent pixels the colour of their nearest visible neighbour
// (a few pixels deep) so that filtering at a sprite's edge does not pull in black.
void BleedColour(Image& img, int passes) {
  std::vector<std::uint8_t> known(static_cast<std::size_t>(img.width) * img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      known[y * img.width + x] = img.At(x, y)[3] != 0;
  for (int pass = 0; pass < passes; ++pass) {
    // Pixels filled in this pass are marked only in the copy, so the colour grows by one ring per
    // pass. Marking them in place would let it run right and down across the whole row in scan
    // order.
    std::vector<std::uint8_t> next = known;
    for (int y = 0; y < img.height; ++y) {
      for (int x = 0; x < img.width; ++x) {
        if (known[y * img.width + x]) continue;
        int sum[3] = {0, 0, 0}, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= img.width || ny >= img.height) continue;
            if (!known[ny * img.width + nx]) continue;
            const std::uint8_t* p = img.At(nx, ny);
            for (int c = 0; c < 3; ++c)
              sum[c] += p[c];
            ++n;
          }
        }
        // Nothing known nearby yet: the pixel stays unknown and a later pass may reach it. This
        // also keeps the division below from dividing by zero.
        if (n == 0) continue;
        std::uint8_t* out = img.At(x, y);
        // Only the three colour channels change, so the pixel stays fully transparent. The average
        // rounds down: neighbours of 10 and 13 give 11.
        for (int c = 0; c < 3; ++c)
          out[c] = static_cast<std::uint8_t>(sum[c] / n);
        next[y * img.width + x] = 1;
      }
    }
    known = std::move(next);
  }
}

// Packs every sprite (plus padding) into the smallest power-of-two texture up to
// max_size. Returns the texture size, or {0, 0} when they do not fit.
std::pair<int, int> Pack(std::vector<Sprite>& sprites, int padding, int max_size) {
  std::vector<std::pair<int, int>> sizes;
  // A max_size that is not a power of two is effectively rounded down: 1000 allows sides up to
  // 512. Below 16 there are no candidates and the result is {0, 0}.
  for (int w = 16; w <= max_size; w *= 2)
    for (int h = 16; h <= max_size; h *= 2)
      sizes.emplace_back(w, h);
  // Smallest area first; among equal areas the squarer one.
  std::sort(sizes.begin(), sizes.end(), [](auto a, auto b) {
    const long aa = static_cast<long>(a.first) * a.second,
               bb = static_cast<long>(b.first) * b.second;
    if (aa != bb) return aa < bb;
    // 64x64 and 32x128 both cover 4096 pixels; the differences 0 and 96 put the square first.
    return std::abs(a.first - a.second) < std::abs(b.first - b.second);
  });
  // Must equal the extrude that BakeAtlas passes to Blit, so that the repeated edges stay inside
  // the sprite's own padded cell. An odd padding of 5 leaves 2 pixels before the sprite and 3
  // after it.
  const int lead = padding / 2;
  for (const auto& [w, h] : sizes) {
    std::vector<stbrp_rect> rects(sprites.size());
    long area = 0;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      rects[i].w = sprites[i].image.width + padding;
      rects[i].h = sprites[i].image.height + padding;
      area += static_cast<long>(rects[i].w) * rects[i].h;
    }
    // Skips sizes that cannot work without running the packer. Three 60x60 sprites with padding 4
    // need 3 * 64 * 64 = 12288 pixels, so 128x128 is the first size tried.
    if (area > static_cast<long>(w) * h) continue;
    // One node per column lets stb_rect_pack work with exact widths instead of rounding them up.
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(w));
    stbrp_context ctx;
    stbrp_init_target(&ctx, w, h, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    // The result is 1 only when all the rects were placed, so a failed size leaves the sprites'
    // positions untouched.
    if (stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) != 1) continue;
    for (const stbrp_rect& r : rects) {
      sprites[r.id].x = r.x + lead;
      sprites[r.id].y = r.y + lead;
    }
    return {w, h};
  }
  return {0, 0};
}

// Copies the sprite into the texture and repeats its edge pixels outward by `extrude`
// pixels (corners included), so filtering across the rect's edge sees the edge colour.
void Blit(Image& texture, const Sprite& s, int extrude) {
  const Image& img = s.image;
  for (int y = -extrude; y < img.height + extrude; ++y) {
    const int ty = s.y + y;
    if (ty < 0 || ty >= texture.height) continue;
    // Rows outside the sprite read its nearest edge row: -2 reads row 0, and height + 1 reads
    // height - 1.
    const int sy = std::clamp(y, 0, img.height - 1);
    for (int x = -extrude; x < img.width + extrude; ++x) {
      const int tx = s.x + x;
      if (tx < 0 || tx >= texture.width) continue;
      const int sx = std::clamp(x, 0, img.width - 1);
      std::copy_n(img.At(sx, sy), 4, texture.At(tx, ty));
    }
  }
}

}  // namespace

bool BakeAtlas(const std::string& src_dir, const std::string& out_dir, const std::string& name,
               double factor) {
  const std::optional<AtlasSettings> settings =
      ReadAtlasSettings((fs::path(src_dir) / "atlas.json").string());
  if (!settings) return false;

  std::vector<fs::path> svgs;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(src_dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".svg") svgs.push_back(entry.path());
  if (ec) {
    std::fprintf(stderr, "Error: cannot list %s: %s\n", src_dir.c_str(), ec.message().c_str());
    return false;
  }
  // Directory order is unspecified; sorting keeps packing input and JSON order the same from run
  // to run.
  std::sort(svgs.begin(), svgs.end());
  if (svgs.empty()) {
    std::fprintf(stderr, "Error: atlas %s has no SVG sprites in %s\n", name.c_str(),
                 src_dir.c_str());
    return false;
  }

  const double scale = settings->scale * factor;
  std::vector<Sprite> sprites;
  for (const fs::path& svg : svgs) {
    std::optional<Image> img = RasteriseSvg(svg.string(), scale);
    if (!img) return false;
    // Done before Blit, so the extruded copies of transparent edge pixels carry the bled colour
    // too.
    BleedColour(*img, 3);
    sprites.push_back({svg.stem().string(), std::move(*img)});
  }
  // Settings without a matching drawing only cause a warning; the bake goes on.
  for (const auto& [sprite_name, unused] : settings->sprites) {
    const bool found = std::any_of(sprites.begin(), sprites.end(),
                                   [&](const Sprite& s) { return s.name == sprite_name; });
    if (!found)
      std::fprintf(stderr, "WARNING: atlas %s: settings for \"%s\" but no %s.svg\n", name.c_str(),
                   sprite_name.c_str(), sprite_name.c_str());
  }

  const auto [tw, th] = Pack(sprites, settings->padding, settings->max_size);
  // A width of 0 can only mean failure, since real sizes start at 16.
  if (tw == 0) {
    std::fprintf(stderr, "Error: atlas %s does not fit in %dx%d at scale %g\n", name.c_str(),
                 settings->max_size, settings->max_size, scale);
    return false;
  }
  Image texture(tw, th);
  for (const Sprite& s : sprites)
    Blit(texture, s, settings->padding / 2);

  // One sprite per line keeps the file small and its diffs readable.
  std::string json = "{\"texture\": " + nlohmann::json(name + ".png").dump() +
                     ", \"width\": " + std::to_string(tw) + ", \"height\": " + std::to_string(th) +
                     ",\n \"sprites\": {";
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const Sprite& s = sprites[i];
    // Sprites without an entry keep the defaults, and the value_or calls below then fall back to
    // the atlas-wide values.
    SpriteSettings meta;
    if (auto it = settings->sprites.find(s.name); it != settings->sprites.end()) meta = it->second;
    std::array<int, 4> border{};
    // Scaled by factor alone, not by settings->scale, so the settings give borders as they are at
    // factor 1. A border of 5 at factor 1.5 is 7.5 and rounds to 8.
    for (int b = 0; b < 4; ++b)
      border[b] = static_cast<int>(std::lround(meta.border[b] * factor));
    // Growing with factor, like the pixels do, keeps a sprite's size in units the same: 100
    // becomes 150 at factor 1.5.
    const double ppu = meta.pixels_per_unit.value_or(settings->pixels_per_unit) * factor;
    nlohmann::ordered_json entry;
    entry["rect"] = {s.x, s.y, s.image.width, s.image.height};
    entry["pivot"] = meta.pivot.value_or(settings->pivot);
    // Whole values are written as integers, 150 rather than 150.0; 112.5 keeps its fraction.
    if (ppu == std::floor(ppu))
      entry["pixels_per_unit"] = static_cast<long>(ppu);
    else
      entry["pixels_per_unit"] = ppu;
    entry["border"] = border;
    json += (i == 0 ? "\n  " : ",\n  ") + nlohmann::json(s.name).dump() + ": " + entry.dump();
  }
  json += "\n }}\n";

  fs::create_directories(out_dir, ec);
  const std::string png_path = (fs::path(out_dir) / (name + ".png")).string();
  const std::string json_path = (fs::path(out_dir) / (name + ".json")).string();
  const bool written = settings->palette_quality > 0
                           ? WritePalettePng(texture, settings->palette_quality, png_path)
                           : WritePng(texture, png_path);
  // The JSON is written only after the PNG, so a failed image never gets a new description.
  if (!written) return false;
  std::ofstream json_file(json_path);
  json_file << json;
  if (!json_file) {
    std::fprintf(stderr, "Error: cannot write %s\n", json_path.c_str());
    return false;
  }
  std::printf("atlas %s: %zu sprites in %dx%d\n", name.c_str(), sprites.size(), tw, th);
  return true;
}

// Here scale is used as given, with no settings file, padding or packing; the PNG has the size of
// the rasterised drawing.
bool BakeTexture(const std::string& svg_path, const std::string& png_path, double scale) {
  std::optional<Image> img = RasteriseSvg(svg_path, scale);
  if (!img) return false;
  BleedColour(*img, 3);
  std::error_code ec;
  fs::create_directories(fs::path(png_path).parent_path(), ec);
  if (!WritePng(*img, png_path)) return false;
  std::printf("texture %s: %dx%d\n", png_path.c_str(), img->width, img->height);
  return true;
}

}  // namespace bake

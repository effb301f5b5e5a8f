// font_preview: draws sample lines with baked fonts, to check atlases and metrics by eye.
//
//   font_preview --bundle DIR --out FILE.png [--height PX] FONT "text" [FONT "text" ...]
//
// Each pair is one line: the text set in Fonts/FONT of the bundle at PX pixels
// per em, white letters with a dark outline on a grey background, using the
// glyph rects, bearings, advances and kerning of the metrics file exactly as
// the game's text renderer must.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "charset.h"
#include "png_gray.h"
#include "utf8.h"

using namespace fontbake;

namespace {

// One baked font held in memory: the metrics from the JSON file and the atlas image as one byte
// per pixel, rows from the top. All lengths are in atlas pixels at the bake size, so drawing
// multiplies them by em / size.
struct Font {
  int width = 0, height = 0, size = 0, spread = 0;
  float line_height = 0, ascender = 0;
  std::vector<uint8_t> pixels;
  std::map<char32_t, std::vector<float>> glyphs;  // code -> x y w h bx by advance
  std::map<std::pair<char32_t, char32_t>, float> kerning;
};

Font Load(const std::string& bundle, const std::string& name) {
  Font f;
  const auto j = nlohmann::json::parse(ReadFile(bundle + "/Fonts/" + name + ".json"));
  f.size = j.at("size");
  f.spread = j.at("spread");
  f.line_height = j.at("line_height");
  f.ascender = j.at("ascender");
  for (const auto& g : j.at("glyphs")) {
    // The code in g[0] becomes the key, so each field sits one slot lower here than in the JSON
    // row: slot 3 is h, slot 4 bearing x, slot 5 bearing y, slot 6 the advance. A change to the
    // row order written by WriteAtlasJson must be repeated here.
    f.glyphs[g[0].get<char32_t>()] = {g[1], g[2], g[3], g[4], g[5], g[6], g[7]};
  }
  for (const auto& k : j.at("kerning")) {
    f.kerning[{k[0].get<char32_t>(), k[1].get<char32_t>()}] = k[2];
  }
  int channels = 0;
  // The last argument asks for one channel whatever the PNG holds, which makes width * height the
  // exact byte count copied below.
  unsigned char* px =
      stbi_load((bundle + "/Fonts/" + name + ".png").c_str(), &f.width, &f.height, &channels, 1);
  if (!px) throw std::runtime_error("cannot read the atlas of " + name);
  f.pixels.assign(px, px + static_cast<size_t>(f.width) * static_cast<size_t>(f.height));
  stbi_image_free(px);
  return f;
}

// Bilinear lookup in atlas pixels. Texel centres lie at half coordinates, hence the 0.5 shift: x =
// 10.5 gives column 10 alone, x = 11.0 the mean of columns 10 and 11. Clamping repeats the border
// texels outside the atlas.
float Sample(const Font& f, float x, float y) {
  x = std::clamp(x - 0.5f, 0.0f, static_cast<float>(f.width - 1));
  y = std::clamp(y - 0.5f, 0.0f, static_cast<float>(f.height - 1));
  const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
  const int x1 = std::min(x0 + 1, f.width - 1), y1 = std::min(y0 + 1, f.height - 1);
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int xx, int yy) {
    return static_cast<float>(f.pixels[static_cast<size_t>(yy * f.width + xx)]);
  };
  return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
         (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    std::string bundle, out;
    float em = 48;
    std::vector<std::pair<std::string, std::string>> lines;
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      // An option without a value fails these tests and ends in the throw below. Any other
      // argument is taken as a font name and the next one as its text.
      if (arg == "--bundle" && i + 1 < argc) {
        bundle = argv[++i];
      } else if (arg == "--out" && i + 1 < argc) {
        out = argv[++i];
      } else if (arg == "--height" && i + 1 < argc) {
        em = std::stof(argv[++i]);
      } else if (i + 1 < argc) {
        lines.emplace_back(arg, argv[i + 1]);
        ++i;
      } else {
        throw std::runtime_error("a font name needs its text");
      }
    }
    if (bundle.empty() || out.empty() || lines.empty()) {
      throw std::runtime_error("usage: font_preview --bundle DIR --out FILE.png FONT TEXT...");
    }
    const int width = 1400;
    const int line_px = static_cast<int>(em * 1.5f);
    // Baselines lie line_px apart, and the extra half line leaves room for descenders under the
    // last one. With em 48 and two lines: 72 * 2 + 36 = 180 rows.
    const int height = line_px * static_cast<int>(lines.size()) + line_px / 2;
    std::vector<uint8_t> image(static_cast<size_t>(width) * static_cast<size_t>(height), 96);
    std::map<std::string, Font> fonts;
    for (size_t li = 0; li < lines.size(); ++li) {
      const auto& [name, text] = lines[li];
      // A font used on several lines is loaded once.
      if (!fonts.count(name)) fonts[name] = Load(bundle, name);
      const Font& f = fonts[name];
      const float k = em / static_cast<float>(f.size);
      const float outline = 2.0f;  // output pixels of dark outline
      float pen = 16;
      const float baseline = static_cast<float>(line_px) * static_cast<float>(li + 1);
      char32_t prev = 0;
      for (char32_t cp : DecodeUtf8(text)) {
        auto it = f.glyphs.find(cp);
        if (it == f.glyphs.end()) {
          std::cerr << "WARNING: " << name << " has no glyph U+" << std::hex
                    << static_cast<unsigned>(cp) << std::dec << "\n";
          // Neither pen nor prev changes, so the next character is kerned against the last one
          // drawn.
          continue;
        }
        auto kern = f.kerning.find({prev, cp});
        if (kern != f.kerning.end()) pen += kern->second * k;
        const auto& g = it->second;
        // bearing_y counts upwards from the baseline to the top of the field, while image rows
        // grow downwards, hence the subtraction.
        const float left = pen + g[4] * k, top = baseline - g[5] * k;
        for (int y = static_cast<int>(top); y < static_cast<int>(top + g[3] * k) + 1; ++y) {
          for (int x = static_cast<int>(left); x < static_cast<int>(left + g[2] * k) + 1; ++x) {
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            // Maps the centre of the output pixel back into the atlas. The test below rejects
            // points outside the glyph's rect, where the texels may belong to a neighbour.
            const float u = g[0] + (static_cast<float>(x) + 0.5f - left) / k;
            const float v = g[1] + (static_cast<float>(y) + 0.5f - top) / k;
            if (u < g[0] || v < g[1] || u > g[0] + g[2] || v > g[1] + g[3]) continue;
            // Field value -> signed distance in output pixels, positive inside.
            const float dist =
                (Sample(f, u, v) - 128.0f) / (128.0f / static_cast<float>(f.spread)) * k;
            // Coverage ramps over one output pixel: face is 0.5 on the edge itself, and ink is the
            // same ramp moved outwards by the outline width. The field ends at spread * k output
            // pixels, so the outline must stay below that.
            const float face = std::clamp(dist + 0.5f, 0.0f, 1.0f);
            const float ink = std::clamp(dist + outline + 0.5f, 0.0f, 1.0f);
            uint8_t& px = image[static_cast<size_t>(y * width + x)];
            // On the background of 96, dist -2 gives ink 0.5 and a value of 48, dist -1 gives
            // black, and dist 0 gives 127. The blend starts from what is already drawn, so a
            // glyph's outline also darkens the letter before it where they overlap.
            float value = static_cast<float>(px) * (1 - ink);  // dark outline
            value = value * (1 - face) + 255.0f * face;        // white face
            px = static_cast<uint8_t>(
                std::min(value, static_cast<float>(px) * (1 - ink) + 255.0f * face));
          }
        }
        pen += g[6] * k;
        prev = cp;
      }
    }
    if (!WriteGrayPng(image, width, height, out)) throw std::runtime_error("cannot write " + out);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ERROR: font_preview: " << e.what() << "\n";
    return 1;
  }
}

// Straight-alpha RGBA pixels, rows top to bottom: the baker's working image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bake {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, not premultiplied

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

// Writes the image as an RGBA PNG; returns false (with a message on stderr) on failure.
bool WritePng(const Image& image, const std::string& path);
// Writes the image as a paletted PNG of at most 256 colours with their
// opacities (libimagequant, dithered), when that reaches `min_quality`
// (0..100, libimagequant's scale); otherwise as WritePng does.
bool WritePalettePng(const Image& image, int min_quality, const std::string& path);

}  // namespace bake

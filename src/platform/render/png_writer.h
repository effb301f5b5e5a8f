// Pictures read back from the framebuffer, and writing them as PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// RGBA, 8 bits a channel, rows from the top of the picture.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
  // Pixel at x from the left, y from the top.
  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                 4];
  }
};

// Writes the image as a PNG; false (with a log line) when it cannot.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace engine

// A picture read back from a PNG screenshot for pixel checks, addressed the way
// the screen is: x from the left, y from the bottom.
#pragma once

#include <stb/stb_image.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
  }
};

// The PNG at `path` as RGBA, or an empty picture when it cannot be read.
inline Picture ReadPng(const std::filesystem::path& path) {
  Picture p;
  int channels = 0;
  uint8_t* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (data == nullptr) return {};
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

}  // namespace engine

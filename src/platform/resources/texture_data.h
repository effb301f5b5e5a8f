// A decoded image kept on the CPU: RGBA8 pixels with straight (not
// premultiplied) alpha, rows from the top of the image down, as stored in the
// PNG. The renderer uploads it on first draw and keys its GPU copy by `id`.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Largest width or height accepted from a file; a bigger image is broken.
inline constexpr int kMaxTextureSide = 8192;

struct TextureData {
  std::string name;
  std::uint32_t id = 0;  // unique for the life of the program, never 0 once decoded
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

  const std::uint8_t* Pixel(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
  }
};

// A fresh id for a texture built by hand (render targets, test images).
std::uint32_t NextTextureId();

// True when `bytes` is a PNG signature followed by whole chunks with correct
// checksums, from IHDR to IEND. The decoder checks none of that itself.
bool PngChunksIntact(std::span<const std::uint8_t> bytes);

// Decodes a PNG held in memory (after PngChunksIntact); logs one "ERROR: " line naming `name` and
// returns nullptr when the data is not a PNG the game can use.
std::shared_ptr<TextureData> DecodePng(std::span<const std::uint8_t> bytes,
                                       const std::string& name);

}  // namespace engine

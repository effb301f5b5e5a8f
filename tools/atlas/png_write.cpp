/*
 * Saves an image through stb_image_write and reports failure on stderr.
 */
#include <stb_image_write.h>

#include <cstdio>

#include "image.h"

namespace bake {

bool WritePng(const Image& image, const std::string& path) {
  stbi_write_png_compression_level = 9;
  // Rows are stored without padding, so the stride is width * 4 bytes.
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                     image.width * 4) == 0) {
    std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace bake

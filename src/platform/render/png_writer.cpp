/*
 * Checks that a picture holds enough pixels for its size, then writes it as a PNG.
 */
#include "platform/render/png_writer.h"

#include <stb/stb_image_write.h>

#include <cstdio>

namespace engine {

bool WritePng(const std::string& path, const PixelImage& image) {
  // The product is taken in size_t, as int could overflow for a huge picture. Spare bytes at the
  // end are ignored.
  if (image.Empty() || image.rgba.size() < static_cast<size_t>(image.width) *
                                               static_cast<size_t>(image.height) * 4) {
    std::fprintf(stderr, "ERROR: no picture to write to %s\n", path.c_str());
    return false;
  }
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                     image.width * 4) == 0) {
    std::fprintf(stderr, "ERROR: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine

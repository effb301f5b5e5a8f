// 8-bit grey PNG writer on zlib at its best compression, trying each PNG row
// filter over the whole image and keeping the smallest: distance fields are
// smooth ramps that compress about a third better this way than with
// stb_image_write's own deflate, which matters for the bundle budget.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fontbake {

// PNG file bytes of a width x height grey image, rows from the top; empty on failure.
std::vector<uint8_t> EncodeGrayPng(const std::vector<uint8_t>& pixels, int width, int height);

bool WriteGrayPng(const std::vector<uint8_t>& pixels, int width, int height,
                  const std::string& path);

}  // namespace fontbake

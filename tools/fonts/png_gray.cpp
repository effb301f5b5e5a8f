/*
 * Encodes a grey image as a PNG in memory and writes it to disk. EncodeGrayPng filters the whole
 * image once per filter type, deflates each result with zlib and wraps the smallest in the PNG
 * chunks. An empty vector is the failure signal between it and WriteGrayPng.
 */
#include "png_gray.h"

#include <cstdlib>
#include <fstream>

#include <zlib.h>

namespace fontbake {

namespace {

// Most significant byte first, as PNG requires.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC covers the type and the data but not the
  // length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<uint32_t>(crc));
}

// Picks the neighbour closest to a + b - c. Ties must go to a, then b, then c, or decoders would
// rebuild other pixels. With a = 10, b = 20, c = 12 the estimate is 18 and b wins.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

// The scanlines with one filter type (0 none .. 4 Paeth) on every row.
std::vector<uint8_t> Filter(const std::vector<uint8_t>& px, int w, int h, int type) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(w + 1) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = px.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    const uint8_t* up = y > 0 ? row - w : nullptr;
    out.push_back(static_cast<uint8_t>(type));
    for (int x = 0; x < w; ++x) {
      // Neighbours outside the image count as 0. They are read from the original pixels, which a
      // decoder has already restored when it reaches x.
      const int a = x > 0 ? row[x - 1] : 0;
      const int b = up ? up[x] : 0;
      const int c = (up && x > 0) ? up[x - 1] : 0;
      int predicted = 0;
      switch (type) {
        case 1:
          predicted = a;
          break;
        case 2:
          predicted = b;
          break;
        case 3:
          predicted = (a + b) / 2;
          break;
        case 4:
          predicted = Paeth(a, b, c);
          break;
        default:
          break;
      }
      // The difference wraps modulo 256: pixel 5 with prediction 250 stores 11, and 250 + 11 wraps
      // back to 5.
      out.push_back(static_cast<uint8_t>(row[x] - predicted));
    }
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeGrayPng(const std::vector<uint8_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    return {};
  }
  std::vector<uint8_t> best;
  for (int type = 0; type <= 4; ++type) {
    const std::vector<uint8_t> lines = Filter(pixels, width, height, type);
    // Worst-case room for compress2, which then sets size to the length really used.
    uLongf size = compressBound(static_cast<uLong>(lines.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, lines.data(), static_cast<uLong>(lines.size()), 9) !=
        Z_OK) {
      return {};
    }
    packed.resize(size);
    if (best.empty() || packed.size() < best.size()) best = std::move(packed);
  }

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit, grey, deflate, adaptive, no interlace
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", best);
  PutChunk(out, "IEND", {});
  return out;
}

bool WriteGrayPng(const std::vector<uint8_t>& pixels, int width, int height,
                  const std::string& path) {
  const std::vector<uint8_t> bytes = EncodeGrayPng(pixels, width, height);
  // Returns before the file is opened, so a failed encode leaves an existing file untouched.
  if (bytes.empty()) return false;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace fontbake

/*
 * Writes an Image as a PNG in one of two ways: full colour through stb_image_write, or indexed
 * through libimagequant and a file assembled here chunk by chunk. The palette path quantises first
 * and turns to the full-colour writer if that fails; otherwise it maps the pixels to indices and
 * passes them on with the palette. The indexed file is built in memory and opened only after
 * compression has succeeded.
 */
#include <libimagequant.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "image.h"

namespace bake {
namespace {

// Most significant byte first, as PNG stores its integers: 300 becomes 00 00 01 2C.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data but not the length, so
// `start` is taken after the length is written. `type` must point to at least four characters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutU32(out, static_cast<std::uint32_t>(
                  crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// An 8-bit paletted PNG: the palette, its opacities, rows of indices.
bool WriteIndexedPng(int width, int height, const liq_palette& palette,
                     const std::vector<std::uint8_t>& indices, const std::string& path) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, paletted, deflate, no interlace
  PutChunk(png, "IHDR", header);
  std::vector<std::uint8_t> colours, alphas;
  for (unsigned i = 0; i < palette.count; ++i) {
    colours.insert(colours.end(),
                   {palette.entries[i].r, palette.entries[i].g, palette.entries[i].b});
    alphas.push_back(palette.entries[i].a);
  }
  // PNG requires PLTE before tRNS and both before IDAT. Entry i of each describes the same index
  // i.
  PutChunk(png, "PLTE", colours);
  PutChunk(png, "tRNS", alphas);
  // Each row with filter 0: indices do not predict from their neighbours.
  std::vector<std::uint8_t> rows;
  // One extra byte per row holds the filter type: a 3 x 2 image takes 8 bytes.
  rows.reserve(static_cast<std::size_t>(width + 1) * height);
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);
    const auto* row = indices.data() + static_cast<std::size_t>(y) * width;
    rows.insert(rows.end(), row, row + width);
  }
  // compressBound gives the worst-case size; compress2 then sets `size` to the bytes really used,
  // and the resize below keeps the unused tail out of IDAT.
  uLongf size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK)
    return false;
  packed.resize(size);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

// One deleter with an overload per handle type, so each unique_ptr calls the matching
// libimagequant destroy function.
struct LiqFree {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

}  // namespace

bool WritePng(const Image& image, const std::string& path) {
  stbi_write_png_compression_level = 9;
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                     image.width * 4) == 0) {
    std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool WritePalettePng(const Image& image, int min_quality, const std::string& path) {
  std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
  liq_set_quality(attr.get(), min_quality, 100);
  liq_set_speed(attr.get(), 1);
  // libimagequant reads the caller's pixels through this pointer, so `image` must stay alive and
  // unchanged until remapping is done.
  std::unique_ptr<liq_image, LiqFree> source(
      liq_image_create_rgba(attr.get(), image.rgba.data(), image.width, image.height, 0));
  liq_result* quantised = nullptr;
  if (!source || liq_image_quantize(source.get(), attr.get(), &quantised) != LIQ_OK) {
    std::printf("%s: 256 colours fall short of quality %d; kept in full colour\n", path.c_str(),
                min_quality);
    return WritePng(image, path);
  }
  // Ownership is taken only here, once quantising has succeeded and the handle is valid.
  std::unique_ptr<liq_result, LiqFree> result(quantised);
  liq_set_dithering_level(result.get(), 1.0f);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(image.width) * image.height);
  // The order matters: remapping may refine the palette, so the palette is fetched after it, which
  // || guarantees by evaluating left to right.
  if (liq_write_remapped_image(result.get(), source.get(), indices.data(), indices.size()) !=
          LIQ_OK ||
      !WriteIndexedPng(image.width, image.height, *liq_get_palette(result.get()), indices, path)) {
    std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s: %u colours, quality %d\n", path.c_str(), liq_get_palette(result.get())->count,
              liq_get_quantization_quality(result.get()));
  return true;
}

}  // namespace bake

/*
 * Validates and decodes PNG data into TextureData. DecodePng checks the size in the image header,
 * has PngChunksIntact walk the chunks and their checksums, and only then lets the decoder unpack
 * the pixels, which are copied into the result along with a fresh id. Any failure is logged with
 * the texture's name and gives nullptr.
 */
#include "platform/resources/texture_data.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>

#include "platform/resources/resource_log.h"
#include "platform/resources/stb_image_config.h"

namespace engine {
namespace {

// PNG integers are big-endian: 00 00 01 00 reads as 256. The casts come before the shifts because
// a byte of 0x80 or more, promoted to a signed int, would be shifted into the sign bit.
std::uint32_t ReadBe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// CRC-32 as PNG chunks use it (reflected polynomial 0xedb88320).
std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
  // Built once, on the first call: entry i is the result of pushing byte i through eight
  // single-bit steps, which lets the loop below take a whole byte at a time.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i)
    crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
  return crc ^ 0xffffffffu;
}

}  // namespace

// Walks from chunk to chunk by their length fields and returns true at the first IEND whose
// checksum holds; bytes after it are not looked at.
bool PngChunksIntact(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return false;
  }
  size_t pos = 8;
  bool first = true;
  // 12 is a chunk without data: length, type and checksum, 4 bytes each. `pos` never passes the
  // end, because the length test below comes before it advances, so the unsigned subtraction
  // cannot wrap.
  while (bytes.size() - pos >= 12) {
    const std::uint32_t length = ReadBe32(bytes.data() + pos);
    if (length > bytes.size() - pos - 12) return false;
    const std::uint8_t* type = bytes.data() + pos + 4;
    if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
    if (length == 0 && std::memcmp(type, "IDAT", 4) == 0) return false;
    // The checksum covers the type and the data but not the length field, hence length + 4 bytes
    // starting at `type`.
    if (Crc32(type, length + 4) != ReadBe32(type + 4 + length)) return false;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    // A 13-byte IHDR, for example, moves `pos` from 8 to 33.
    pos += 12 + length;
    first = false;
  }
  // The data ran out before an IEND, as in a truncated file.
  return false;
}

std::uint32_t NextTextureId() {
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<TextureData> DecodePng(std::span<const std::uint8_t> bytes,
                                       const std::string& name) {
  auto fail = [&](const char* why) -> std::shared_ptr<TextureData> {
    ResourceLog("ERROR: texture \"" + PrintableName(name) + "\": " + why);
    return nullptr;
  };
  if (bytes.empty()) return fail("empty file");
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("file too large");
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return fail("not a PNG file");
  }

  // The image header (IHDR) follows the signature: its size is checked before
  // the decoder would allocate for it.
  if (bytes.size() >= 24) {
    auto be32 = [&](size_t at) {
      return static_cast<std::uint32_t>(bytes[at]) << 24 |
             static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
             static_cast<std::uint32_t>(bytes[at + 2]) << 8 |
             static_cast<std::uint32_t>(bytes[at + 3]);
    };
    // Width is at 16, after the 8-byte signature and the chunk's length and type; height follows
    // at 20. Both stay unsigned, so a value with the top bit set counts as too large instead of
    // negative. A file under 24 bytes skips this and fails in PngChunksIntact.
    const std::uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxTextureSide || h > kMaxTextureSide) {
      return fail("image size out of range");
    }
  }

  if (!PngChunksIntact(bytes)) return fail("broken PNG data");

  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    return fail("unreadable PNG header");
  }
  if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) {
    return fail("image size out of range");
  }
  // The final 4 requests RGBA output, which is why the copy below takes w * h * 4 bytes: 24 for a
  // 2 by 3 image.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (data == nullptr) return fail("broken PNG data");

  auto texture = std::make_shared<TextureData>();
  texture->name = name;
  texture->id = NextTextureId();
  texture->width = w;
  texture->height = h;
  texture->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return texture;
}

}  // namespace engine

/*
 * Decodes a PNG held in memory into a Texture with four bytes per pixel, and hands out texture
 * ids. DecodePng tests the cheap things first (length, signature, header size) and runs the full
 * decode last, so an oversized image is refused before its pixels are unpacked.
 */
#include "platform/resources/texture.h"

#include <atomic>
#include <climits>
#include <cstring>

#include "platform/resources/resource_log.h"
#include "platform/resources/stb_image_config.h"

namespace engine {

// The atomic add gives concurrent callers different values; relaxed order is enough because no
// other data is published through the counter.
std::uint32_t NextTextureId() {
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, const std::string& name) {
  auto fail = [&](const char* why) -> std::shared_ptr<Texture> {
    ResourceLog("ERROR: texture \"" + PrintableName(name) + "\": " + why);
    return nullptr;
  };
  if (bytes.empty()) return fail("empty file");
  // The decoder takes the length as an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) return fail("file too large");
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return fail("not a PNG file");
  }

  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    return fail("unreadable PNG header");
  }
  if (w <= 0 || h <= 0 || w > kMaxTextureSide || h > kMaxTextureSide) {
    return fail("image size out of range");
  }
  // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
  // count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (data == nullptr) return fail("broken PNG data");

  auto texture = std::make_shared<Texture>();
  texture->name = name;
  texture->id = NextTextureId();
  texture->width = w;
  texture->height = h;
  texture->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return texture;
}

}  // namespace engine

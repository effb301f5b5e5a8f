/*
 * Checks and decodes PNG data held in memory into RGBA8 textures, and builds and samples a reduced
 * preview of each. Decoding runs from cheap checks to costly work: file size, signature, header
 * dimensions, chunk checksums, then stb_image. The preview is made from the decoder's buffer
 * before that is freed, so it exists even when the full pixels are not kept. Full pixels can be
 * dropped and read back through the texture's reload function; this changes a mutable member
 * without a lock, so it must not overlap with other use of the pixels.
 */
#include "platform/resources/texture_data.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>

#include "platform/resources/resource_log.h"
#include "platform/resources/stb_image_config.h"

namespace engine {
namespace {

// PNG stores integers with the most significant byte first. Assembling them byte by byte works for
// any host byte order and alignment: 00 00 01 00 gives 256. Four bytes must be readable at p.
std::uint32_t ReadBe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

// CRC-32 as PNG chunks use it (reflected polynomial 0xedb88320).
std::uint32_t Crc32(const std::uint8_t* data, size_t size) {
  // Built on the first call; the language makes this initialisation thread-safe, which matters
  // because worker threads decode too. Each entry holds the effect of eight single-bit steps, so
  // the loop below can take a whole byte at a time.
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

bool PngChunksIntact(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, 8) != 0) {
    return false;
  }
  size_t pos = 8;
  bool first = true;
  // A chunk takes 12 bytes besides its data: 4 each for length, type and checksum. The length test
  // keeps pos from passing the end, so this unsigned subtraction cannot wrap.
  while (bytes.size() - pos >= 12) {
    const std::uint32_t length = ReadBe32(bytes.data() + pos);
    // With 20 bytes left, a length of 8 fits exactly and 9 is refused. This must come before the
    // checksum, which reads that many bytes.
    if (length > bytes.size() - pos - 12) return false;
    const std::uint8_t* type = bytes.data() + pos + 4;
    if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
    if (length == 0 && std::memcmp(type, "IDAT", 4) == 0) return false;
    // The checksum covers the type and the data but not the length field, hence length + 4 bytes
    // starting at the type.
    if (Crc32(type, length + 4) != ReadBe32(type + 4 + length)) return false;
    // Whatever follows IEND is not examined; running out of chunks before meeting it counts as
    // broken.
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    pos += 12 + length;
    first = false;
  }
  return false;
}

namespace {

// Where along one axis the full texel `at` of the span [low, high] falls in
// preview texels, kept among those wholly inside the span (or, for a span
// narrower than that, on the one holding its middle).
float PreviewAxis(int at, int low, int high, int preview_size) {
  // Preview texel i covers full texels 4i to 4i + 3. For the span 5..18, first is 8 / 4 = 2 and
  // last is 19 / 4 - 1 = 3, which together cover 8..15.
  int first = (low + kPreviewScale - 1) / kPreviewScale;
  int last = (high + 1) / kPreviewScale - 1;
  // The span 5..9 holds no whole preview texel (first 2, last 1), so the one over its middle is
  // taken: 7 / 4 = 1.
  if (first > last) first = last = (low + high) / 2 / kPreviewScale;
  last = std::min(last, preview_size - 1);
  first = std::min(first, last);
  // The halves convert between texel centres: full texel 9 lies at 9.5 / 4 - 0.5 = 1.875, which
  // the span 5..18 raises to 2.
  return std::clamp((static_cast<float>(at) + 0.5f) / kPreviewScale - 0.5f,
                    static_cast<float>(first), static_cast<float>(last));
}

}  // namespace

std::array<float, 4> TextureData::PreviewColor(int x, int y, int left, int top, int right,
                                               int bottom) const {
  // This path needs the full pixels to be held already; it does not call EnsurePixels.
  if (preview.empty()) {
    const std::uint8_t* p = Pixel(x, y);
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2]),
            static_cast<float>(p[3])};
  }
  // The texel's centre in preview texels, between the four nearest.
  const float fx = PreviewAxis(x, left, right, preview_width);
  const float fy = PreviewAxis(y, top, bottom, preview_height);
  // The positions are not negative, so the cast rounds down. On the last permitted texel the
  // fraction is 0, so a neighbour outside the region is read but adds nothing.
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const int x1 = std::min(x0 + 1, preview_width - 1), y1 = std::min(y0 + 1, preview_height - 1);
  const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  const auto at = [&](int px, int py, int c) {
    return static_cast<float>(preview[(static_cast<size_t>(py) * preview_width + px) * 4 + c]);
  };
  std::array<float, 4> out{};
  for (int c = 0; c < 4; ++c) {
    const float upper = at(x0, y0, c) + (at(x1, y0, c) - at(x0, y0, c)) * tx;
    const float lower = at(x0, y1, c) + (at(x1, y1, c) - at(x0, y1, c)) * tx;
    out[static_cast<size_t>(c)] = upper + (lower - upper) * ty;
  }
  return out;
}

bool TextureData::EnsurePixels() const {
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  if (pixels.size() >= bytes && bytes > 0) return true;
  if (!reload) return false;
  std::vector<std::uint8_t> again = reload();
  // A reload that comes back too short is discarded and pixels stays as it was.
  if (again.size() < bytes || bytes == 0) return false;
  pixels = std::move(again);
  return true;
}

void TextureData::ReleasePixels() const {
  // Swapping with an empty temporary hands the memory over to be freed, whereas clear() would keep
  // the capacity. Without a reload function nothing could restore the pixels, so they stay.
  if (reload) std::vector<std::uint8_t>().swap(pixels);
}

namespace {

void PreviewOf(const std::uint8_t* rgba, TextureData& texture) {
  const int w = texture.width, h = texture.height;
  // Rounding up gives leftover columns and rows their own texel: a width of 10 makes 3, the last
  // averaging 2 columns.
  const int pw = (w + kPreviewScale - 1) / kPreviewScale;
  const int ph = (h + kPreviewScale - 1) / kPreviewScale;
  std::vector<std::uint32_t> sums(static_cast<size_t>(pw) * 4);
  std::vector<std::uint8_t> preview(static_cast<size_t>(pw) * ph * 4);
  for (int py = 0; py < ph; ++py) {
    std::fill(sums.begin(), sums.end(), 0u);
    const int y0 = py * kPreviewScale, y1 = std::min(h, y0 + kPreviewScale);
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* row = rgba + static_cast<size_t>(y) * w * 4;
      for (int x = 0; x < w; ++x) {
        std::uint32_t* sum = &sums[static_cast<size_t>(x / kPreviewScale) * 4];
        for (int c = 0; c < 4; ++c)
          sum[c] += row[x * 4 + c];
      }
    }
    for (int px = 0; px < pw; ++px) {
      const int x0 = px * kPreviewScale, x1 = std::min(w, x0 + kPreviewScale);
      // The block holds 16 texels, or fewer at the right and bottom edges. Adding n / 2 rounds to
      // nearest: a sum of 40 over 16 gives 48 / 16 = 3 instead of 2.
      const std::uint32_t n = static_cast<std::uint32_t>((x1 - x0) * (y1 - y0));
      for (int c = 0; c < 4; ++c) {
        preview[(static_cast<size_t>(py) * pw + px) * 4 + c] =
            static_cast<std::uint8_t>((sums[static_cast<size_t>(px) * 4 + c] + n / 2) / n);
      }
    }
  }
  texture.preview = std::move(preview);
  texture.preview_width = pw;
  texture.preview_height = ph;
}

}  // namespace

void MakePreview(TextureData& texture) {
  const size_t bytes = static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4;
  // With the pixels released or incomplete, any existing preview is left alone.
  if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() < bytes) return;
  PreviewOf(texture.pixels.data(), texture);
}

std::uint32_t NextTextureId() {
  // Counting from 1 leaves 0 for textures without an id. Relaxed order is enough, as only the
  // distinctness of the numbers matters.
  static std::atomic<std::uint32_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

namespace {

std::shared_ptr<TextureData> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                    bool log, TextureKeep keep) {
  auto fail = [&](const char* why) -> std::shared_ptr<TextureData> {
    if (log) ResourceLog("ERROR: texture \"" + PrintableName(name) + "\": " + why);
    return nullptr;
  };
  if (bytes.empty()) return fail("empty file");
  // stb_image takes the length as an int, so the cast further down relies on this limit.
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
  // The final 4 requests RGBA whatever the file stores; channels receives the file's own count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (data == nullptr) return fail("broken PNG data");

  auto texture = std::make_shared<TextureData>();
  texture->name = name;
  texture->id = NextTextureId();
  texture->width = w;
  texture->height = h;
  PreviewOf(data, *texture);
  if (keep == TextureKeep::kPixels)
    texture->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  stbi_image_free(data);
  return texture;
}

}  // namespace

std::shared_ptr<TextureData> DecodePng(std::span<const std::uint8_t> bytes, const std::string& name,
                                       TextureKeep keep) {
  return Decode(bytes, name, true, keep);
}

std::shared_ptr<TextureData> DecodePngQuietly(std::span<const std::uint8_t> bytes,
                                              const std::string& name, TextureKeep keep) {
  return Decode(bytes, name, false, keep);
}

}  // namespace engine

// A decoded image: RGBA8 pixels with straight (not premultiplied) alpha, rows
// from the top of the image down, as stored in the PNG. The renderer uploads it
// on first draw and keys its GPU copy by `id`.
//
// The full pixels are held only while someone needs them: the loader lets them
// go once the renderer has uploaded them, or at once where nothing draws. A
// texture that can be read again (`reload`, set by the loader) gets them back
// through EnsurePixels; main thread only. Code that samples colours (which
// tile or sky lies behind a label) reads the small `preview`, kept for the
// texture's whole life.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Largest width or height accepted from a file; a bigger image is broken.
inline constexpr int kMaxTextureSide = 8192;

// Each preview texel is the mean of a square of kPreviewScale x kPreviewScale
// texels of the full image.
inline constexpr int kPreviewScale = 4;

struct TextureData {
  std::string name;
  std::uint32_t id = 0;  // unique for the life of the program, never 0 once decoded
  int width = 0;
  int height = 0;
  // width * height * 4 bytes, or empty while released.
  mutable std::vector<std::uint8_t> pixels;
  // The same image at 1 / kPreviewScale of its size (rounded up), straight
  // alpha; empty for an image built by hand.
  std::vector<std::uint8_t> preview;
  int preview_width = 0;
  int preview_height = 0;
  // Decodes the full pixels again (empty on failure); unset for an image that
  // has no file to come from, which therefore never lets its pixels go.
  std::function<std::vector<std::uint8_t>()> reload;

  const std::uint8_t* Pixel(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
  }
  // The colour (0..255 per channel, straight alpha) around the full image's
  // texel (x, y) of the region from (left, top) to (right, bottom), all
  // inclusive and inside the image: the preview filtered between those of its
  // texels that hold nothing from outside the region (a sprite's neighbours in
  // its atlas), or the full texel itself for an image without a preview.
  std::array<float, 4> PreviewColor(int x, int y, int left, int top, int right, int bottom) const;
  // True when the full pixels are there, read again if they had been let go.
  bool EnsurePixels() const;
  // Lets the full pixels go when they can be read again.
  void ReleasePixels() const;
};

// Fills `texture.preview` from its full pixels.
void MakePreview(TextureData& texture);

// A fresh id for a texture built by hand (render targets, test images).
std::uint32_t NextTextureId();

// True when `bytes` is a PNG signature followed by whole chunks with correct
// checksums, from IHDR to IEND. The decoder checks none of that itself.
bool PngChunksIntact(std::span<const std::uint8_t> bytes);

// What a decoding keeps: the full pixels and the preview, or the preview alone.
enum class TextureKeep { kPixels, kPreviewOnly };

// Decodes a PNG held in memory (after PngChunksIntact); logs one "ERROR: " line naming `name` and
// returns nullptr when the data is not a PNG the game can use.
std::shared_ptr<TextureData> DecodePng(std::span<const std::uint8_t> bytes, const std::string& name,
                                       TextureKeep keep = TextureKeep::kPixels);
// The same without the log line, for a worker thread (the log is the main
// thread's); thread-safe.
std::shared_ptr<TextureData> DecodePngQuietly(std::span<const std::uint8_t> bytes,
                                              const std::string& name,
                                              TextureKeep keep = TextureKeep::kPixels);

}  // namespace engine

// A GPU texture made from pixels. Textures hold premultiplied alpha: straight
// alpha pixels (as stored in the atlas PNGs) are premultiplied on upload, so
// filtering never bleeds dark fringes and one blend function serves both alpha
// and additive drawing.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <span>

namespace engine {

enum class TextureFilter : uint8_t { kLinear, kNearest };

class GpuTexture {
 public:
  GpuTexture() = default;
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;
  GpuTexture(GpuTexture&& other) noexcept;
  GpuTexture& operator=(GpuTexture&& other) noexcept;

  // RGBA rows from the top of the image, straight alpha. Needs a current context.
  static GpuTexture FromRgba(int width, int height, std::span<const uint8_t> rgba,
                             TextureFilter filter = TextureFilter::kLinear);
  // The same for pixels the caller lets go of afterwards: they are
  // premultiplied where they are, with no copy.
  static GpuTexture FromRgbaConsumed(int width, int height, std::span<uint8_t> rgba,
                                     TextureFilter filter = TextureFilter::kLinear);
  // One byte per pixel (a distance field), read from the alpha channel.
  static GpuTexture FromAlpha(int width, int height, std::span<const uint8_t> alpha,
                              TextureFilter filter = TextureFilter::kLinear);

  bool Valid() const { return id_ != 0; }
  GLuint Id() const { return id_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetFilter(TextureFilter filter);

 private:
  void Release();
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine

/*
 * Turns pixels in memory into GL textures, each owned by one movable object that deletes it.
 * FromRgba copies its input and passes the copy to FromRgbaConsumed, which premultiplies in place
 * before Upload; FromAlpha uploads its bytes unchanged. Input with a bad size is logged and gives
 * an object whose id is 0. Upload and SetFilter leave their texture bound to the active unit.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {

GLuint Upload(int width, int height, GLenum format, const void* pixels, TextureFilter filter) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // The default alignment of 4 would misread tightly packed rows: a 5-pixel alpha row would be
  // stepped over as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
               GL_UNSIGNED_BYTE, pixels);
  // Atlases are rarely powers of two: ES 2 allows them only with clamping.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const GLint f = filter == TextureFilter::kLinear ? GL_LINEAR : GL_NEAREST;
  // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would be
  // incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
  return id;
}

}  // namespace

GpuTexture::~GpuTexture() {
  Release();
}

// The source's id becomes 0, so only one of the two objects deletes the texture.
GpuTexture::GpuTexture(GpuTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_) {}

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
  // Without this test, assigning an object to itself would delete the texture it should keep.
  if (this != &other) {
    Release();
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void GpuTexture::Release() {
  if (id_ != 0) glDeleteTextures(1, &id_);
  // Zeroing the id makes a second release harmless.
  id_ = 0;
}

GpuTexture GpuTexture::FromRgba(int width, int height, std::span<const uint8_t> rgba,
                                TextureFilter filter) {
  // Widened before multiplying, so the product is not computed in int.
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  std::vector<uint8_t> copy;
  if (width > 0 && height > 0 && rgba.size() >= expected)
    copy.assign(rgba.begin(), rgba.begin() + static_cast<long>(expected));
  else
    copy.resize(std::min(rgba.size(), expected));  // too short: refused with its size
  // Bad sizes are refused and logged there, so this path needs no error report of its own.
  return FromRgbaConsumed(width, height, copy, filter);
}

GpuTexture GpuTexture::FromRgbaConsumed(int width, int height, std::span<uint8_t> rgba,
                                        TextureFilter filter) {
  GpuTexture t;
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
  // Only too few bytes are refused; extra ones are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < expected) {
    std::fprintf(stderr, "ERROR: texture %dx%d needs %zu bytes, got %zu\n", width, height, expected,
                 rgba.size());
    return t;
  }
  for (size_t i = 0; i < expected; i += 4) {
    // Most texels of an atlas are opaque or empty.
    const unsigned a = rgba[i + 3];
    if (a == 255) continue;
    for (size_t c = 0; c < 3; ++c) {
      // Adding 127 rounds to nearest: 150 at alpha 100 gives 15127 / 255 = 59, where plain
      // division would give 58. Alpha 0 gives 0.
      rgba[i + c] = static_cast<uint8_t>((rgba[i + c] * a + 127) / 255);
    }
  }
  t.id_ = Upload(width, height, GL_RGBA, rgba.data(), filter);
  t.width_ = width;
  t.height_ = height;
  return t;
}

GpuTexture GpuTexture::FromAlpha(int width, int height, std::span<const uint8_t> alpha,
                                 TextureFilter filter) {
  GpuTexture t;
  const size_t expected = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (width <= 0 || height <= 0 || alpha.size() < expected) {
    std::fprintf(stderr, "ERROR: alpha texture %dx%d needs %zu bytes, got %zu\n", width, height,
                 expected, alpha.size());
    return t;
  }
  // Nothing is premultiplied, so the const input can be uploaded without a copy.
  t.id_ = Upload(width, height, GL_ALPHA, alpha.data(), filter);
  t.width_ = width;
  t.height_ = height;
  return t;
}

void GpuTexture::SetFilter(TextureFilter filter) {
  if (id_ == 0) return;
  // Filter settings belong to the texture object, so it must be bound before they can change.
  glBindTexture(GL_TEXTURE_2D, id_);
  const GLint f = filter == TextureFilter::kLinear ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
}

}  // namespace engine

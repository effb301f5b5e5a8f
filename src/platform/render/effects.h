// Full-screen effects on the world view. The world is drawn into an offscreen
// target; each enabled effect is a pass reading the previous picture, and the
// last pass writes to the window, where the interface is drawn on top. The
// target's alpha is 1 less the coverage of the sprites the effects spare (see
// SpriteBatch); every pass leaves those pixels as it found them and carries
// the alpha on.
#pragma once

#include <GLES2/gl2.h>

#include "platform/render/effects_settings.h"

namespace engine {

class ShaderLibrary;

// A colour texture with a framebuffer around it.
class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // (Re)creates the target when the size changed; false if the GL refuses it.
  bool Ensure(int width, int height);
  GLuint Framebuffer() const { return framebuffer_; }
  GLuint GpuTexture() const { return texture_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  int width_ = 0;
  int height_ = 0;
};

class EffectsPipeline {
 public:
  EffectsPipeline() = default;
  ~EffectsPipeline();
  EffectsPipeline(const EffectsPipeline&) = delete;
  EffectsPipeline& operator=(const EffectsPipeline&) = delete;

  bool Init();
  // Binds the offscreen scene target, sized to the framebuffer, for the world.
  bool BeginScene(int width, int height);
  // Runs the enabled passes and leaves the result in the window's framebuffer.
  // Returns the draw calls made.
  int Finish(const EffectsSettings& effects, float time, const ShaderLibrary& shaders);

 private:
  int DrawPass(GLuint program, GLuint source, GLuint destination, int width, int height);
  int Glow(const GlowSettings& glow, GLuint source, GLuint destination,
           const ShaderLibrary& shaders);

  RenderTarget scene_;
  RenderTarget ping_;
  RenderTarget pong_;
  // The glow: the bright pass at a quarter of the size, then its three
  // levels (a quarter, an eighth and a sixteenth: a tight halo, a wider one
  // and a broad bloom) stacked in one strip, blurred across into the first
  // and down into the second.
  static constexpr int kGlowLevels = 3;
  RenderTarget glow_bright_;
  RenderTarget glow_strip_[2];
  GLuint quad_buffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  float time_ = 0.0f;
};

}  // namespace engine

/*
 * Collects the world's picture in an offscreen texture and pushes it through a chain of
 * full-screen passes that ends in framebuffer 0. Init makes the shared quad once; then each frame
 * calls BeginScene, draws the world, and calls Finish. Finish turns the enabled settings into a
 * list of passes and runs them, alternating between two spare targets, while the glow adds smaller
 * targets of its own. The size set by BeginScene and the time set by Finish are shared by the
 * passes. All of it, destructors included, needs the GL context to be current.
 */
#include "platform/render/effects.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/render/shaders.h"

namespace engine {
namespace {

// These helpers write to the program in use, so glUseProgram(program) has to come first. A name
// the program lacks gives location -1, which GL ignores without an error; a shader may therefore
// leave out uniforms it does not need.
void Uniform(GLuint program, const char* name, float v) {
  glUniform1f(glGetUniformLocation(program, name), v);
}
void Uniform(GLuint program, const char* name, float x, float y) {
  glUniform2f(glGetUniformLocation(program, name), x, y);
}
void Uniform(GLuint program, const char* name, Color c) {
  glUniform4f(glGetUniformLocation(program, name), c.r, c.g, c.b, c.a);
}
void Uniform3(GLuint program, const char* name, Color c) {
  glUniform3f(glGetUniformLocation(program, name), c.r, c.g, c.b);
}

}  // namespace

RenderTarget::~RenderTarget() {
  Release();
}

// Zeroing the handles and the size makes a second call harmless and forces the next Ensure to
// build the target again.
void RenderTarget::Release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  width_ = height_ = 0;
}

// Sizes below 1 are raised to 1, so a minimised window still gets a valid target. A rebuild loses
// the old picture, changes the texture bound on the active unit and leaves framebuffer 0 bound, so
// callers bind their destination only after this call.
bool RenderTarget::Ensure(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (framebuffer_ != 0 && width == width_ && height == height_) return true;
  Release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, and ES 2 samples textures whose sides are not
  // powers of two only with clamped edges and no mipmaps. Without these four settings the texture
  // could read as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    std::fprintf(stderr, "ERROR: offscreen target %dx%d is not usable\n", width, height);
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

EffectsPipeline::~EffectsPipeline() {
  if (quad_buffer_ != 0) glDeleteBuffers(1, &quad_buffer_);
}

bool EffectsPipeline::Init() {
  // Corners in clip space, ordered for a triangle strip that covers the whole viewport.
  const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quad_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  return quad_buffer_ != 0;
}

// The target is not cleared here, so it still holds the last frame or, when just made, undefined
// pixels. On failure framebuffer 0 is left bound.
bool EffectsPipeline::BeginScene(int width, int height) {
  if (!scene_.Ensure(width, height)) return false;
  width_ = scene_.Width();
  height_ = scene_.Height();
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.Framebuffer());
  glViewport(0, 0, width_, height_);
  return true;
}

// Draws the quad with `source` on unit 0 into `destination`, where 0 is the window. The caller has
// already put `program` in use and set its own uniforms; this adds those common to the passes.
// Source and destination must not be the same target, since GL leaves reading a texture while
// drawing into it undefined. Returns 1 so that callers can add up draw calls.
int EffectsPipeline::DrawPass(GLuint program, GLuint source, GLuint destination, int width,
                              int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
  glViewport(0, 0, width, height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  Uniform(program, "u_resolution", static_cast<float>(width), static_cast<float>(height));
  Uniform(program, "u_time", time_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  // With a buffer bound, the null pointer means offset 0 into it. The effect programs must have
  // their position attribute in slot 0.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(0);
  return 1;
}

// Builds three blurred pictures of the bright parts, then adds them to the full-size source in one
// composite pass. For a 1280 by 720 view the levels are 320x180, 160x90 and 80x45. With
// fast_filter at 2 the draw calls are 5 for the first level, 3 for each of the others and 1 to
// composite, 12 in all.
int EffectsPipeline::Glow(const GlowSettings& glow, GLuint source, GLuint destination,
                          const ShaderLibrary& shaders) {
  int calls = 0;
  const int iterations = std::clamp(glow.fast_filter, 1, 6);
  const GLuint blur = shaders.Effect(EffectProgram::kBlur);
  for (int level = 0; level < kGlowLevels; ++level) {
    const int divisor = 4 << level;
    const int w = std::max(width_ / divisor, 1), h = std::max(height_ / divisor, 1);
    RenderTarget& a = glow_[level][0];
    RenderTarget& b = glow_[level][1];
    a.Ensure(w, h);
    b.Ensure(w, h);
    if (level == 0) {
      // Four taps a quarter-size texel apart average the full-size picture
      // down, keeping what is brighter than the threshold.
      const GLuint p = shaders.Effect(EffectProgram::kGlowBright);
      glUseProgram(p);
      Uniform(p, "u_threshold", glow.threshold);
      Uniform(p, "u_precision", glow.precision);
      calls += DrawPass(p, source, a.Framebuffer(), w, h);
    } else {
      // Each wider level starts from the blurred level before it, halved.
      const GLuint p = shaders.Effect(EffectProgram::kCopy);
      glUseProgram(p);
      calls += DrawPass(p, glow_[level - 1][0].GpuTexture(), a.Framebuffer(), w, h);
    }
    // The wider levels start from a blurred picture: one pass fewer does.
    glUseProgram(blur);
    const int passes = level == 0 ? iterations : std::max(iterations - 1, 1);
    for (int i = 0; i < passes; ++i) {
      // Each round blurs across into b and back down into a with a wider step. Ending in a
      // matters: the next level and the composite read only the first target of each pair.
      const float spread = 1.0f + static_cast<float>(i);
      Uniform(blur, "u_direction", spread, 0.0f);
      calls += DrawPass(blur, a.GpuTexture(), b.Framebuffer(), w, h);
      Uniform(blur, "u_direction", 0.0f, spread);
      calls += DrawPass(blur, b.GpuTexture(), a.Framebuffer(), w, h);
    }
  }

  const GLuint p = shaders.Effect(EffectProgram::kGlowComposite);
  glUseProgram(p);
  static constexpr const char* kLevelNames[kGlowLevels] = {"u_glow_near", "u_glow_wide",
                                                           "u_glow_broad"};
  for (int level = 0; level < kGlowLevels; ++level) {
    // Units 1 to 3 carry the levels because DrawPass puts the source on unit 0.
    glActiveTexture(GL_TEXTURE1 + level);
    glBindTexture(GL_TEXTURE_2D, glow_[level][0].GpuTexture());
    glUniform1i(glGetUniformLocation(p, kLevelNames[level]), 1 + level);
  }
  Uniform(p, "u_glow_color", glow.color);
  Uniform(p, "u_amount", glow.amount);
  Uniform(p, "u_intensity", glow.intensity);
  calls += DrawPass(p, source, destination, width_, height_);
  for (int level = 0; level < kGlowLevels; ++level) {
    glActiveTexture(GL_TEXTURE1 + level);
    glBindTexture(GL_TEXTURE_2D, 0);
  }
  // Ensure binds its new texture on whichever unit is active, so unit 0 is made current again.
  glActiveTexture(GL_TEXTURE0);
  return calls;
}

int EffectsPipeline::Finish(const EffectsSettings& e, float time, const ShaderLibrary& shaders) {
  time_ = time;
  // Each pass replaces its whole destination, so blending must be off; it is still off when this
  // returns.
  glDisable(GL_BLEND);
  // Each pass: set its program and settings, then draw from source to destination.
  using Pass = std::function<int(GLuint source, GLuint destination)>;
  std::vector<Pass> passes;
  // The settings function is copied into the pass because the parameter is gone when the list
  // runs. The references to `e` and `shaders` may stay references, as the list is used up before
  // Finish returns.
  auto simple = [&](EffectProgram id, std::function<void(GLuint)> settings) {
    passes.push_back([this, &shaders, id, settings](GLuint src, GLuint dst) {
      const GLuint p = shaders.Effect(id);
      glUseProgram(p);
      settings(p);
      return DrawPass(p, src, dst, width_, height_);
    });
  };
  // The order of these blocks is the order of the passes, and each effect works on the result of
  // those above it: snow, for one, is drawn after the glow and does not glow itself.
  if (e.cell_shading.enabled) {
    simple(EffectProgram::kCellShading,
           [&](GLuint p) { Uniform(p, "u_threshold", e.cell_shading.threshold); });
  }
  if (e.pencil.enabled) {
    simple(EffectProgram::kPencil, [&](GLuint p) {
      Uniform(p, "u_pencil_size", e.pencil.pencil_size);
      Uniform(p, "u_correction", e.pencil.correction);
      Uniform(p, "u_intensity", e.pencil.intensity);
      Uniform(p, "u_speed", e.pencil.animation_speed);
      Uniform(p, "u_corner_loss", e.pencil.corner_loss);
      Uniform(p, "u_fade_paper", e.pencil.fade_paper_to_back);
      Uniform(p, "u_fade_original", e.pencil.fade_with_original);
      Uniform3(p, "u_back_color", e.pencil.back_color);
    });
  }
  if (e.glow.enabled) {
    passes.push_back(
        [this, &e, &shaders](GLuint src, GLuint dst) { return Glow(e.glow, src, dst, shaders); });
  }
  if (e.snow.enabled) {
    simple(EffectProgram::kSnow, [&](GLuint p) {
      Uniform(p, "u_intensity", e.snow.intensity);
      Uniform(p, "u_flake_size", e.snow.flake_size);
      Uniform(p, "u_speed", e.snow.speed);
      Uniform(p, "u_fade", e.snow.fade);
    });
  }
  if (e.rain.enabled) {
    simple(EffectProgram::kRain, [&](GLuint p) {
      Uniform(p, "u_intensity", e.rain.intensity);
      Uniform(p, "u_speed", e.rain.speed);
    });
  }
  if (e.lens_drops.enabled) {
    simple(EffectProgram::kLensDrops,
           [&](GLuint p) { Uniform(p, "u_intensity", e.lens_drops.intensity); });
  }
  if (e.old_tv.enabled) {
    simple(EffectProgram::kOldTv, [&](GLuint p) {
      Uniform(p, "u_fade", e.old_tv.fade);
      Uniform(p, "u_curvature", e.old_tv.curvature);
      Uniform(p, "u_noise", e.old_tv.noise);
    });
  }
  // With no effect enabled, the scene still has to be copied to the window.
  if (passes.empty()) simple(EffectProgram::kCopy, [](GLuint) {});

  int calls = 0;
  GLuint source = scene_.GpuTexture();
  for (size_t i = 0; i < passes.size(); ++i) {
    const bool last = i + 1 == passes.size();
    // Even passes write ping and odd ones pong, so no pass reads the target it draws into. Three
    // passes run scene to ping, ping to pong, pong to window; a single pass goes straight to the
    // window and needs neither.
    RenderTarget& target = (i % 2 == 0) ? ping_ : pong_;
    if (!last) target.Ensure(width_, height_);
    const GLuint destination = last ? 0 : target.Framebuffer();
    calls += passes[i](source, destination);
    source = target.GpuTexture();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  return calls;
}

}  // namespace engine

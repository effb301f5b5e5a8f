/*
 * Runs a chain of full-screen passes over a world picture held in a texture. Init must come first,
 * because every pass draws the one quad it uploads. For each frame, BeginScene sizes and binds the
 * scene target and records the size that later passes use, the caller draws the world, and Finish
 * turns the enabled settings into a list of passes and runs them. Each pass samples the texture
 * the previous one wrote, with two spare targets taking turns, and the last pass writes to
 * framebuffer 0. Everything here, destructors included, needs a current GL context.
 */
#include "platform/render/effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/render/shaders.h"

namespace engine {
namespace {

// glUniform writes to the program in use, not to the one passed here, so glUseProgram(program)
// must come first. The argument only finds the location; a name the shader does not use gives -1,
// which GL ignores silently.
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

// Zeroing the names and the size makes a second call harmless and forces the next Ensure to build
// again.
void RenderTarget::Release() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  framebuffer_ = texture_ = 0;
  width_ = height_ = 0;
}

bool RenderTarget::Ensure(int width, int height) {
  // A size of 0 x 0 becomes 1 x 1, and the comparison below uses the clamped values, so such a
  // size does not rebuild the target on each call.
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (framebuffer_ != 0 && width == width_ && height == height_) return true;
  // The texture and framebuffer names may change from here on, so callers must fetch them after
  // Ensure, not keep them across it.
  Release();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // No mipmaps and clamped edges: plain OpenGL ES 2 can sample a texture whose sides are not
  // powers of two only in this way.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // A rebuild leaves framebuffer 0 bound, whatever was bound before, so callers must bind their
  // destination after Ensure.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    std::fprintf(stderr, "ERROR: offscreen target %dx%d is not usable\n", width, height);
    Release();
    return false;
  }
  // The size is stored only on success; after a failure the next call tries again.
  width_ = width;
  height_ = height;
  return true;
}

EffectsPipeline::~EffectsPipeline() {
  if (quad_buffer_ != 0) glDeleteBuffers(1, &quad_buffer_);
}

bool EffectsPipeline::Init() {
  // Clip-space corners in triangle strip order, covering the whole viewport.
  const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quad_buffer_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  return quad_buffer_ != 0;
}

bool EffectsPipeline::BeginScene(int width, int height) {
  if (!scene_.Ensure(width, height)) return false;
  // Take the size from the target, which has raised zero sides to 1; the passes divide and
  // allocate by these values. Nothing is cleared here.
  width_ = scene_.Width();
  height_ = scene_.Height();
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.Framebuffer());
  glViewport(0, 0, width_, height_);
  return true;
}

// Draws the quad with `program`, which the caller has already made current and given its own
// settings. `source` and `destination` must not share a texture, since GL leaves reading and
// writing the same one undefined. Returns 1 so that callers can add up draw calls.
int EffectsPipeline::DrawPass(GLuint program, GLuint source, GLuint destination, int width,
                              int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, destination);
  glViewport(0, 0, width, height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  // This is the size of the destination; a shader that needs the source's size gets it in a
  // uniform of its own.
  Uniform(program, "u_resolution", static_cast<float>(width), static_cast<float>(height));
  Uniform(program, "u_time", time_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_buffer_);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(0);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisableVertexAttribArray(0);
  return 1;
}

// Four draws: bright parts to quarter size, blur across, blur down, then composite over `source`
// at full size. All three levels are blurred in the same two draws, because they lie stacked in
// one strip.
int EffectsPipeline::Glow(const GlowSettings& glow, GLuint source, GLuint destination,
                          const ShaderLibrary& shaders) {
  int calls = 0;
  // The blur each level had when it was made of `iterations` narrow passes
  // (each wider level starting from the one before it, halved): one
  // Gaussian of the same width, in the level's own pixels.
  const int iterations = std::clamp(glow.fast_filter, 1, 6);
  // Variance of `n` narrow passes, the i-th spread 1 + i times.
  auto passes = [](int n) {
    constexpr float kPassVariance = 2.674f;  // of one narrow pass, in its pixels
    float v = 0.0f;
    for (int i = 0; i < n; ++i)
      v += kPassVariance * static_cast<float>((1 + i) * (1 + i));
    return v;
  };
  // Variances of successive blurs add up, and halving the picture divides a variance by 4. With 2
  // iterations v0 = 2.674 * (1 + 4) = 13.37, narrower = 2.674, v1 = 3.34 + 2.674 = 6.02 and v2 =
  // 1.50 + 2.674 = 4.18.
  const float v0 = passes(iterations);  // in quarter-size pixels
  const float narrower = passes(std::max(iterations - 1, 1));
  const float v1 = v0 / 4.0f + narrower;  // in eighth-size pixels
  const float v2 = v1 / 4.0f + narrower;  // in sixteenth-size pixels
  int w[kGlowLevels], h[kGlowLevels], y[kGlowLevels];
  int rows = 0;
  // For a 720 x 1280 view the levels are 180 x 320, 90 x 160 and 45 x 80, starting at rows 0, 320
  // and 480 of a strip 180 wide and 560 high. The narrower levels leave the columns to their right
  // unused.
  for (int level = 0; level < kGlowLevels; ++level) {
    const int divisor = 4 << level;
    w[level] = std::max(width_ / divisor, 1);
    h[level] = std::max(height_ / divisor, 1);
    y[level] = rows;
    rows += h[level];
  }
  glow_bright_.Ensure(w[0], h[0]);
  glow_strip_[0].Ensure(w[0], rows);
  glow_strip_[1].Ensure(w[0], rows);
  // Uniforms belong to a program, so each of the three programs that address the strip needs its
  // own copy, set while it is current. The vec3 uniforms fix the number of levels at three.
  auto levels = [&](GLuint p) {
    glUniform3f(glGetUniformLocation(p, "u_level_w"), static_cast<float>(w[0]),
                static_cast<float>(w[1]), static_cast<float>(w[2]));
    glUniform3f(glGetUniformLocation(p, "u_level_h"), static_cast<float>(h[0]),
                static_cast<float>(h[1]), static_cast<float>(h[2]));
    glUniform3f(glGetUniformLocation(p, "u_level_y"), static_cast<float>(y[0]),
                static_cast<float>(y[1]), static_cast<float>(y[2]));
    // The shaders get standard deviations, hence the square roots of the variances.
    glUniform3f(glGetUniformLocation(p, "u_sigma"), std::sqrt(v0), std::sqrt(v1), std::sqrt(v2));
  };

  // Four taps a quarter-size texel apart average the full-size picture
  // down, keeping what is brighter than the threshold.
  const GLuint bright = shaders.Effect(EffectProgram::kGlowBright);
  glUseProgram(bright);
  Uniform(bright, "u_threshold", glow.threshold);
  Uniform(bright, "u_precision", glow.precision);
  calls += DrawPass(bright, source, glow_bright_.Framebuffer(), w[0], h[0]);

  const GLuint across = shaders.Effect(EffectProgram::kGlowAcross);
  glUseProgram(across);
  levels(across);
  // The pass draws into the taller strip, so u_resolution does not tell the shader how large the
  // bright picture is.
  Uniform(across, "u_source_size", static_cast<float>(w[0]), static_cast<float>(h[0]));
  calls += DrawPass(across, glow_bright_.GpuTexture(), glow_strip_[0].Framebuffer(), w[0], rows);

  const GLuint down = shaders.Effect(EffectProgram::kGlowDown);
  glUseProgram(down);
  levels(down);
  calls += DrawPass(down, glow_strip_[0].GpuTexture(), glow_strip_[1].Framebuffer(), w[0], rows);

  const GLuint p = shaders.Effect(EffectProgram::kGlowComposite);
  glUseProgram(p);
  levels(p);
  // The composite reads two textures. The glow goes on unit 1 because DrawPass puts `source` on
  // unit 0.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, glow_strip_[1].GpuTexture());
  glUniform1i(glGetUniformLocation(p, "u_glow"), 1);
  Uniform(p, "u_glow_size", static_cast<float>(w[0]), static_cast<float>(rows));
  Uniform(p, "u_glow_color", glow.color);
  Uniform(p, "u_amount", glow.amount);
  Uniform(p, "u_intensity", glow.intensity);
  calls += DrawPass(p, source, destination, width_, height_);
  // Leave unit 1 empty and unit 0 active, so that a later glBindTexture without its own
  // glActiveTexture does not land on unit 1.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  glActiveTexture(GL_TEXTURE0);
  return calls;
}

int EffectsPipeline::Finish(const EffectsSettings& e, float time, const ShaderLibrary& shaders) {
  time_ = time;
  // Each pass replaces its destination's pixels, alpha included. With blending on, they would mix
  // with what an earlier pass or frame left there.
  glDisable(GL_BLEND);
  // Each pass: set its program and settings, then draw from source to destination.
  using Pass = std::function<int(GLuint source, GLuint destination)>;
  std::vector<Pass> passes;
  // `id` and `settings` are captured by value because they end with this call, while the pass runs
  // later. The settings lambdas themselves refer to `e`, which lives until Finish returns.
  auto simple = [&](EffectProgram id, std::function<void(GLuint)> settings) {
    passes.push_back([this, &shaders, id, settings](GLuint src, GLuint dst) {
      const GLuint p = shaders.Effect(id);
      glUseProgram(p);
      settings(p);
      return DrawPass(p, src, dst, width_, height_);
    });
  };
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
    // The glow makes several draws at sizes of its own, so it cannot go through `simple`; to the
    // chain it still looks like one pass.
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
  // With no effect on, the scene still has to reach the window, so a plain copy is the only pass.
  if (passes.empty()) simple(EffectProgram::kCopy, [](GLuint) {});

  int calls = 0;
  GLuint source = scene_.GpuTexture();
  // Three passes run scene to ping, ping to pong, pong to window. Taking turns keeps a pass from
  // reading the texture it writes.
  for (size_t i = 0; i < passes.size(); ++i) {
    const bool last = i + 1 == passes.size();
    RenderTarget& target = (i % 2 == 0) ? ping_ : pong_;
    // Spare targets are made only when a pass needs one: a single effect goes straight from the
    // scene to the window.
    if (!last) target.Ensure(width_, height_);
    const GLuint destination = last ? 0 : target.Framebuffer();
    calls += passes[i](source, destination);
    // After the last pass this value is not read, so it does not matter that the target was not
    // written.
    source = target.GpuTexture();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  return calls;
}

}  // namespace engine

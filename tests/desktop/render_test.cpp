// Draws the renderer's test scene in a real window and checks the pixels read
// back: what the player would see, not what the code says it drew. Every
// screenshot is kept as a PNG whose path is printed.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/backend/glfw/glfw_window.h"
#include "platform/effects/effects_lens.h"
#include "platform/render/demo/demo_scene.h"
#include "platform/render/renderer.h"
#include "platform/render/view.h"

namespace engine {
namespace {

class DesktopRender : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!window_.Open({})) GTEST_SKIP() << "no display (run under xvfb-run -a): window not opened";
    ASSERT_TRUE(renderer_.Init());
    ASSERT_TRUE(LoadDemoAssets(assets_, kDemoFontPath)) << "needs fonts-dejavu-core";
    std::filesystem::create_directories(ShotDir());
  }

  static std::string ShotDir() {
    return (std::filesystem::current_path() / "desktop_screenshots").string();
  }

  Vec2 Fb() const {
    return {static_cast<float>(window_.FramebufferWidth()),
            static_cast<float>(window_.FramebufferHeight())};
  }

  PixelImage Shoot(const RenderFrame& frame, const std::string& name) {
    renderer_.RequestScreenshot();
    renderer_.Draw(frame, window_.FramebufferWidth(), window_.FramebufferHeight());
    window_.SwapBuffers();
    PixelImage image;
    EXPECT_TRUE(renderer_.TakeScreenshot(image));
    if (!name.empty()) {
      const std::string path = ShotDir() + "/" + name + ".png";
      EXPECT_TRUE(WritePng(path, image));
      std::printf("screenshot: %s\n", path.c_str());
    }
    return image;
  }

  PixelImage ShootEffect(const EffectsSettings& effects, const std::string& name) {
    RenderFrame frame;
    BuildDemoFrame(assets_, 1.5f, 40, frame);
    frame.effects = effects;
    return Shoot(frame, name);
  }

  // Pixel at framebuffer coordinates from the lower-left corner.
  static const uint8_t* PixelBottomUp(const PixelImage& image, Vec2 p) {
    const int x = std::clamp(static_cast<int>(p.x), 0, image.width - 1);
    const int y = std::clamp(image.height - 1 - static_cast<int>(p.y), 0, image.height - 1);
    return image.At(x, y);
  }

  // Mean absolute channel difference, 0..255.
  static double MeanDifference(const PixelImage& a, const PixelImage& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
      for (size_t c = 0; c < 3; ++c)
        sum += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
    }
    return sum / (static_cast<double>(a.rgba.size()) / 4.0 * 3.0);
  }

  GlfwWindow window_;
  Renderer renderer_;
  DemoAssets assets_;
};

TEST_F(DesktopRender, SceneShowsItsBalloonTitleAndSkyAndWritesAReadablePng) {
  RenderFrame frame;
  BuildDemoFrame(assets_, 1.5f, 40, frame);
  const PixelImage shot = Shoot(frame, "scene");
  ASSERT_EQ(shot.width, window_.FramebufferWidth());
  ASSERT_EQ(shot.height, window_.FramebufferHeight());

  const DemoLandmarks marks;
  const Vec2 red = MakeWorldView(frame.camera, Fb()).WorldToScreen(marks.red_balloon_world, Fb());
  const uint8_t* p = PixelBottomUp(shot, red);
  EXPECT_GT(p[0], 180) << "the red balloon's centre is not red";
  EXPECT_LT(p[1], 60);
  EXPECT_LT(p[2], 60);

  // The title: many colours (gradient face, outline, sky through the gaps).
  const CanvasView canvas = MakeCanvasView(frame.canvas, Fb());
  std::set<uint32_t> colours;
  const Vec2 lo = (marks.title_canvas - marks.title_size * 0.4f) * canvas.scale;
  const Vec2 hi = (marks.title_canvas + marks.title_size * 0.4f) * canvas.scale;
  int outline_pixels = 0;
  for (float y = lo.y; y < hi.y; y += 2) {
    for (float x = lo.x; x < hi.x; x += 2) {
      const uint8_t* q = PixelBottomUp(shot, {x, y});
      colours.insert(uint32_t(q[0] >> 3) << 10 | uint32_t(q[1] >> 3) << 5 | uint32_t(q[2] >> 3));
      if (q[0] < 110 && q[1] < 60 && q[2] > 50 && q[2] < 150) ++outline_pixels;
    }
  }
  EXPECT_GT(colours.size(), 40u) << "the title region is (nearly) uniform";
  EXPECT_GT(outline_pixels, 50) << "the title has no dark purple outline";

  // The sky is drawn: the top of the window is blue, not the clear colour.
  const uint8_t* sky = PixelBottomUp(shot, {5.0f, Fb().y - 5.0f});
  EXPECT_GT(sky[2], 150);
  EXPECT_GT(sky[2], sky[0]);

  // The PNG on disk holds the same picture.
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load((ShotDir() + "/scene.png").c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(w, shot.width);
  EXPECT_EQ(h, shot.height);
  const int cx = static_cast<int>(red.x), cy = shot.height - 1 - static_cast<int>(red.y);
  EXPECT_EQ(png[(cy * w + cx) * 4], p[0]);
  stbi_image_free(png);
}

// A new renderer's first frames draw their batches with the programs already
// built while their own are built one a frame: every frame until all are
// built is the picture drawn once they are.
TEST_F(DesktopRender, FramesDrawnWhileProgramsAreBuiltShowTheSamePicture) {
  RenderFrame frame;
  BuildDemoFrame(assets_, 1.5f, 40, frame);
  std::vector<PixelImage> shots;
  for (int i = 0; i < 4; ++i)
    shots.push_back(Shoot(frame, i == 0 ? "scene_first_frame" : ""));
  for (size_t i = 0; i + 1 < shots.size(); ++i) {
    ASSERT_EQ(shots[i].rgba.size(), shots.back().rgba.size());
    size_t differing = 0;
    for (size_t b = 0; b < shots[i].rgba.size(); ++b)
      differing += shots[i].rgba[b] != shots.back().rgba[b] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "frame " << i + 1;
  }
}

TEST_F(DesktopRender, EachEffectChangesTheWorldDifferentlyAndLeavesTheInterfaceAlone) {
  const std::vector<DemoEffect> effects = DemoEffects();
  ASSERT_EQ(effects.front().name, "none");
  std::map<std::string, PixelImage> shots;
  for (const DemoEffect& e : effects)
    shots[e.name] = ShootEffect(e.settings, "effect_" + e.name);

  const PixelImage& plain = shots["none"];
  for (const DemoEffect& e : effects) {
    if (e.name == "none") continue;
    EXPECT_GT(MeanDifference(plain, shots[e.name]), 3.0) << e.name << " barely changes the picture";
    for (const DemoEffect& other : effects) {
      if (other.name <= e.name || other.name == "none") continue;
      EXPECT_GT(MeanDifference(shots[e.name], shots[other.name]), 3.0)
          << e.name << " and " << other.name << " look alike";
    }
  }

  // The score panel is interface: drawn after the effects, it is the same
  // pixel for pixel under every effect.
  RenderFrame frame;
  const CanvasView canvas = MakeCanvasView(frame.canvas, Fb());
  for (const DemoEffect& e : effects) {
    int changed = 0;
    for (float y = 935; y < 985; y += 3) {
      for (float x = 170; x < 550; x += 3) {
        const uint8_t* a = PixelBottomUp(plain, Vec2{x, y} * canvas.scale);
        const uint8_t* b = PixelBottomUp(shots[e.name], Vec2{x, y} * canvas.scale);
        if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6) ++changed;
      }
    }
    EXPECT_EQ(changed, 0) << e.name << " draws over the interface";
  }

  // Snow adds white flakes; the old television blacks out its corners.
  auto count_white = [](const PixelImage& im) {
    int n = 0;
    for (size_t i = 0; i < im.rgba.size(); i += 4)
      n += im.rgba[i] > 245 && im.rgba[i + 1] > 245 && im.rgba[i + 2] > 245;
    return n;
  };
  EXPECT_GT(count_white(shots["snow"]), count_white(plain) + 2000);
  const uint8_t* corner = PixelBottomUp(shots["tv"], {1.0f, 60.0f});
  EXPECT_LT(corner[0] + corner[1] + corner[2], 30) << "the television has no curved black edge";
}

// A sprite the effects spare (a colour mark) comes through every effect as
// drawn, and a sprite drawn after it still covers it; the same sprite not
// spared is changed by each effect, so the check can fail.
TEST_F(DesktopRender, SparedSpritesComeThroughEveryEffectAndHideBehindLaterOnes) {
  auto frame_with = [](const EffectsSettings& effects, bool spared) {
    RenderFrame frame;
    SpriteDraw sky;
    sky.frame.rect = {0, 0, 1, 1};
    sky.size = {20.0f, 20.0f};
    sky.tint = {0.3f, 0.5f, 0.8f, 1.0f};
    SpriteDraw mark = sky;
    mark.size = {3.0f, 3.0f};
    mark.tint = {0.9f, 0.5f, 0.2f, 1.0f};
    mark.layer = SortingLayer::kDepthMid;
    mark.spared_by_effects = spared;
    SpriteDraw cover = mark;  // over the mark's right half
    cover.spared_by_effects = false;
    cover.size = {1.5f, 3.0f};
    cover.transform.position = {0.75f, 0.0f};
    cover.tint = {0.1f, 0.8f, 0.2f, 1.0f};
    cover.order = 1;
    frame.sprites = {sky, mark, cover};
    frame.effects = effects;
    return frame;
  };
  const PixelImage plain = Shoot(frame_with({}, true), "");
  const WorldView view = MakeWorldView(RenderFrame{}.camera, Fb());
  // Mean channel difference over the mark's uncovered half, well inside it.
  auto mark_difference = [&](const PixelImage& shot) {
    double sum = 0;
    int n = 0;
    for (float y = -1.2f; y <= 1.2f; y += 0.1f) {
      for (float x = -1.2f; x <= -0.3f; x += 0.1f) {
        const Vec2 at = view.WorldToScreen({x, y}, Fb());
        const uint8_t* a = PixelBottomUp(plain, at);
        const uint8_t* b = PixelBottomUp(shot, at);
        for (int c = 0; c < 3; ++c)
          sum += std::abs(int(a[c]) - int(b[c]));
        n += 3;
      }
    }
    return sum / n;
  };
  for (const DemoEffect& e : DemoEffects()) {
    if (e.name == "none") continue;
    const PixelImage spared = Shoot(frame_with(e.settings, true), "spared_" + e.name);
    const PixelImage unspared = Shoot(frame_with(e.settings, false), "");
    const double kept = mark_difference(spared), changed = mark_difference(unspared);
    std::printf("%s: the spared mark differs by %.2f, the same mark not spared by %.2f\n",
                e.name.c_str(), kept, changed);
    // The television's tube still darkens everything towards its edges.
    EXPECT_LT(kept, e.name == "tv" ? 8.0 : 1.5) << e.name << " changes a spared sprite";
    EXPECT_GT(changed, 4.0) << e.name
                            << " leaves the sprite alone anyway: the check proves nothing";
    // The cover is drawn over the spared mark, and green.
    const uint8_t* covered = PixelBottomUp(spared, view.WorldToScreen({0.75f, 0.0f}, Fb()));
    EXPECT_GT(covered[1], covered[0] + 60) << e.name << ": the spared mark shows through its cover";
  }
}

// The old television bends its picture outward: a small square near a corner
// of the world shows nearer the screen's corner, and the screen point where
// it shows maps back onto it through the lens a tap goes through.
TEST_F(DesktopRender, TheTelevisionsLensMapsTheScreenBackOntoTheWorldItShows) {
  const WorldView view = MakeWorldView(RenderFrame{}.camera, Fb());
  EffectsSettings tv;
  tv.old_tv.enabled = true;
  tv.old_tv.noise = 0.0f;
  for (const Vec2 at : {Vec2{0.8f, 0.8f}, Vec2{-0.7f, -0.85f}, Vec2{0.0f, 0.9f}}) {
    const Vec2 world{view.center.x + at.x * view.half_extent.x,
                     view.center.y + at.y * view.half_extent.y};
    RenderFrame frame;
    SpriteDraw square;
    square.frame.rect = {0, 0, 1, 1};
    square.size = {0.3f, 0.3f};
    square.transform.position = {world.x, world.y};
    square.tint = {1.0f, 0.1f, 0.1f, 1.0f};
    frame.sprites = {square};
    frame.effects = tv;
    const PixelImage shot = Shoot(frame, "");
    // Where the red square shows.
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const uint8_t* p = PixelBottomUp(shot, {x + 0.5f, y + 0.5f});
        if (p[0] > 80 && p[0] > p[1] + 50) sx += x + 0.5, sy += y + 0.5, ++n;
      }
    }
    ASSERT_GT(n, 20) << "the square is not drawn";
    const Vec2 shown{static_cast<float>(sx / n), static_cast<float>(sy / n)};
    const Vec2 uv = PictureUvShownAt(tv, {shown.x / Fb().x, shown.y / Fb().y});
    const Vec2 through = view.ScreenToWorld({uv.x * Fb().x, uv.y * Fb().y}, Fb());
    const Vec2 flat = view.ScreenToWorld(shown, Fb());
    std::printf("square at (%.2f, %.2f): through the lens (%.2f, %.2f), flat (%.2f, %.2f)\n",
                world.x, world.y, through.x, through.y, flat.x, flat.y);
    EXPECT_LT(std::hypot(through.x - world.x, through.y - world.y), 0.06f);
    // Taken flat, the point misses by more: the lens matters here.
    EXPECT_GT(std::hypot(flat.x - world.x, flat.y - world.y), 0.2f);
  }
}

// Sorting: layer first, then order, then submission, whatever the list order.
TEST_F(DesktopRender, WorldSpritesSortByLayerThenOrder) {
  struct Case {
    SortingLayer first_layer;
    int first_order;
    SortingLayer second_layer;
    int second_order;
    bool first_on_top;
  };
  const Case cases[] = {
      {SortingLayer::kDepthNear, 0, SortingLayer::kDepthFar, 5, true},
      {SortingLayer::kDepthMid, 0, SortingLayer::kDepthMid, 1, false},
      {SortingLayer::kDepthMid, 3, SortingLayer::kDepthMid, -2, true},
      {SortingLayer::kBackground, 9, SortingLayer::kEffects, 0, false},
      {SortingLayer::kDepthMidFar, 0, SortingLayer::kDepthMidFar, 0, false},  // later wins a tie
  };
  for (const Case& c : cases) {
    RenderFrame frame;
    SpriteDraw a;
    a.frame.rect = {0, 0, 1, 1};
    a.size = {2.0f, 2.0f};
    a.tint = {0, 1, 0, 1};
    a.layer = c.first_layer;
    a.order = c.first_order;
    SpriteDraw b = a;
    b.tint = {0, 0, 1, 1};
    b.layer = c.second_layer;
    b.order = c.second_order;
    frame.sprites = {a, b};
    const PixelImage shot = Shoot(frame, "");
    const uint8_t* p = PixelBottomUp(shot, Fb() * 0.5f);
    EXPECT_EQ(p[1] > 200, c.first_on_top) << "layers " << int(c.first_layer) << "/" << c.first_order
                                          << " vs " << int(c.second_layer) << "/" << c.second_order;
  }
}

// A particle takes its picture's proportions: a sprite four times as wide as
// tall draws as a bar (its size is the longer side), turned with the particle.
TEST_F(DesktopRender, ParticlesKeepTheirSpritesProportions) {
  const std::vector<uint8_t> white(8 * 2 * 4, 255);
  const GpuTexture bar = GpuTexture::FromRgba(8, 2, white);
  struct Case {
    float rotation;
    bool wide;
  };
  for (const Case c : {Case{0.0f, true}, Case{90.0f, false}}) {
    RenderFrame frame;
    const Particle particle{{0.0f, 0.0f}, 4.0f, c.rotation, {1, 0, 0, 1}};
    ParticlesDraw run;
    run.frame = {&bar, {0, 0, 8, 2}, {0.5f, 0.5f}, 100.0f, {0, 0, 0, 0}};
    run.particles = &particle;
    run.count = 1;
    run.blend = BlendMode::kAlpha;
    frame.particles.push_back(run);
    const PixelImage shot = Shoot(frame, c.wide ? "particle_bar" : "particle_bar_turned");
    const WorldView view = MakeWorldView(frame.camera, Fb());
    auto red = [&](Vec2 world) {
      const uint8_t* p = PixelBottomUp(shot, view.WorldToScreen(world, Fb()));
      return p[0] > 200 && p[1] < 40;
    };
    SCOPED_TRACE(c.rotation);
    EXPECT_TRUE(red({0.0f, 0.0f}));
    // Along the bar: 1.6 of its 2 units of half-length; across it: beyond its
    // half-width of 0.5 (a square particle would cover both).
    EXPECT_EQ(red({1.6f, 0.0f}), c.wide);
    EXPECT_EQ(red({0.0f, 1.6f}), !c.wide);
    EXPECT_EQ(red({0.8f, 0.0f}), c.wide);
    EXPECT_EQ(red({0.0f, 0.8f}), !c.wide);
  }
}

// A frame of 250 balloons at five depths, particles and texts stays a handful
// of draw calls: one atlas and one font, batched in sorted order.
TEST_F(DesktopRender, BusyFrameIsAHandfulOfDrawCalls) {
  RenderFrame frame;
  BuildDemoFrame(assets_, 2.0f, 250, frame);
  renderer_.Draw(frame, window_.FramebufferWidth(), window_.FramebufferHeight());
  const RenderStats plain = renderer_.LastStats();
  EXPECT_LE(plain.world_draw_calls, 3);
  EXPECT_LE(plain.draw_calls, 8);
  EXPECT_EQ(plain.effect_draw_calls, 0);
  // 1 sky + 250 balloons + the red one + 80 sparks + glyphs + 9 panel slices + 15 tiles.
  EXPECT_GT(plain.quads, 1 + 250 + 1 + 80 + 9 + 15);

  frame.effects.snow.enabled = true;
  renderer_.Draw(frame, window_.FramebufferWidth(), window_.FramebufferHeight());
  EXPECT_EQ(renderer_.LastStats().effect_draw_calls, 1);
  EXPECT_EQ(renderer_.LastStats().world_draw_calls, plain.world_draw_calls);
}

}  // namespace
}  // namespace engine

// The heaviest match state of the real game (50 balloons at five depths with
// decals, explosions, broken hearts and the score bar) drawn in a real
// window: it takes a dozen draw calls or fewer, and batching several
// textures per draw call changes nothing the player sees.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "match_scene.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/render/png_writer.h"
#include "platform/resources/resources.h"

namespace engine {
namespace {

class MatchBatching : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
      GTEST_SKIP() << "no display (run under xvfb-run -a)";
    data_home_ = std::filesystem::temp_directory_path() /
                 ("brimblow-batching-test-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
    PlayerPrefsManager::Reset();
    Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    scene_ = std::make_unique<MatchScene>();
    ASSERT_TRUE(scene_->open) << "the match could not be staged";
    scene_->backend->Step(scene_->engine);  // the first frame uploads the textures
  }

  void TearDown() override {
    scene_.reset();
    PlayerPrefsManager::Reset();
    std::error_code ignored;
    if (!data_home_.empty()) std::filesystem::remove_all(data_home_, ignored);
  }

  Renderer& renderer() { return scene_->backend->renderer(); }

  // Draws the frame the game built last, with this many textures per draw
  // call, and reads the picture back; kept as a PNG whose path is printed.
  PixelImage DrawLastFrame(int textures_per_batch, const std::string& name) {
    renderer().SetTexturesPerBatch(textures_per_batch);
    GlfwWindow& window = scene_->backend->window();
    renderer().RequestScreenshot();
    renderer().Draw(scene_->backend->bridge().LastFrame(), window.FramebufferWidth(),
                    window.FramebufferHeight());
    window.SwapBuffers();
    PixelImage image;
    EXPECT_TRUE(renderer().TakeScreenshot(image));
    const std::filesystem::path path = std::filesystem::current_path() / (name + ".png");
    EXPECT_TRUE(WritePng(path.string(), image));
    std::printf("screenshot: %s\n", path.c_str());
    return image;
  }

  std::filesystem::path data_home_;
  std::unique_ptr<MatchScene> scene_;
};

// Whether two pictures are the same to the eye: every channel within 1.
void ExpectSamePicture(const PixelImage& a, const PixelImage& b, const char* what) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  int differing = 0, worst = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    int d = 0;
    for (size_t c = 0; c < 3; ++c)
      d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    differing += d > 1;
    worst = std::max(worst, d);
  }
  EXPECT_EQ(differing, 0) << what << " changed " << differing << " pixels, by up to " << worst;
}

TEST_F(MatchBatching, HeavyMatchIsADozenDrawCallsAndLooksTheSameAsOneTexturePerCall) {
  ASSERT_GE(renderer().TextureUnits(), 2);
  const PixelImage usual = DrawLastFrame(renderer().DefaultTexturesPerBatch(), "match_batched");
  const RenderStats usual_stats = renderer().LastStats();
  const PixelImage widest = DrawLastFrame(renderer().TextureUnits(), "match_all_units");
  const RenderStats widest_stats = renderer().LastStats();
  const PixelImage single = DrawLastFrame(1, "match_one_texture_per_call");
  const RenderStats one = renderer().LastStats();

  EXPECT_EQ(usual_stats.effect_draw_calls, 0);
  for (const RenderStats& s : {usual_stats, widest_stats}) {
    EXPECT_LE(s.draw_calls, 12) << s.world_draw_calls << " world, " << s.ui_draw_calls
                                << " interface";
    EXPECT_EQ(s.quads, one.quads);
  }
  EXPECT_LE(widest_stats.draw_calls, usual_stats.draw_calls);
  // The scene really mixes textures: one per call needs many more calls.
  EXPECT_GT(one.draw_calls, usual_stats.draw_calls + 10);

  // A real match frame, not a blank one: balloons of many colours.
  std::set<uint32_t> colours;
  for (size_t i = 0; i < usual.rgba.size(); i += 4 * 37) {
    colours.insert(uint32_t(usual.rgba[i] >> 4) << 8 | uint32_t(usual.rgba[i + 1] >> 4) << 4 |
                   uint32_t(usual.rgba[i + 2] >> 4));
  }
  EXPECT_GT(colours.size(), 60u);

  ExpectSamePicture(usual, single, "batching");
  ExpectSamePicture(widest, single, "batching every texture unit");
}

}  // namespace
}  // namespace engine

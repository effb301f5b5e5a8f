// The Classic tutorial in a real window, as a player first sees it: each
// lesson's picture is kept (game_screenshots/tutorial_*.png) and the
// count-down number and the instruction must be drawn where the panel shows
// them. Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "hud/localization/localization_text.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/backend/glfw/desktop_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/camera.h"
#include "platform/ui/text_label.h"
#include "tutorial/controller/tutorial.h"

namespace engine {
namespace {

using State = GameManager::State;

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
  }
};

class TutorialWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
      GTEST_SKIP() << "no display (run under xvfb-run -a)";
    data_home_ = std::filesystem::temp_directory_path() /
                 ("brimblow-tutorial-window-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
    PlayerPrefsManager::Reset();
    Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    engine_ = std::make_unique<Engine>();
    RegisterGameComponents(engine_->components());
    DesktopDef def;
    def.before_frame = [this](GlfwWindow& window, std::int64_t) {
      if (script_) std::exchange(script_, {})(window);
    };
    backend_ = std::make_unique<DesktopBackend>(def);
    if (!backend_->Open(*engine_)) GTEST_SKIP() << "the window could not open";
    ASSERT_TRUE(engine_->scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
  }

  void TearDown() override {
    backend_.reset();
    engine_.reset();
    PlayerPrefsManager::Reset();
    std::error_code ignored;
    if (!data_home_.empty()) std::filesystem::remove_all(data_home_, ignored);
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      backend_->Step(*engine_);
  }
  // Frames until `done` holds, for at most `seconds` of wall-clock time.
  bool RunUntil(const std::function<bool()>& done, int seconds = 10) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < give_up)
      Frames();
    return done();
  }
  bool Asked() {
    const auto* bar = engine_->scene().Find("TextMP_MessageBar")->GetComponent<TextLabel>();
    return bar->text() == LocalizationText::getText("msg_to_continue");
  }
  void Tap() {
    const Vec2 at{360.0f, 400.0f};
    script_ = [at](GlfwWindow& w) { w.InjectPointer(at, true); };
    Frames();
    script_ = [at](GlfwWindow& w) { w.InjectPointer(at, false); };
    Frames();
  }

  Shot Screenshot(const std::string& name) {
    EXPECT_TRUE(engine_->device().CaptureScreenshot(name));
    const auto path = engine_->device().PersistentDataPath() / name;
    std::filesystem::remove(path);
    Frames();
    const auto kept = std::filesystem::current_path() / "game_screenshots" / name;
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
    std::printf("screenshot: %s\n", kept.c_str());
    Shot s;
    int channels = 0;
    uint8_t* data = stbi_load(path.c_str(), &s.width, &s.height, &channels, 4);
    if (data) {
      s.rgba.assign(data, data + static_cast<size_t>(s.width) * s.height * 4);
      stbi_image_free(data);
    }
    return s;
  }

  // Pixels in a world box around `centre` that are close to `colour`.
  int PixelsNear(const Shot& s, Vec2 centre, Vec2 half, Color colour) {
    const Camera& camera = *engine_->main_camera();
    const Vec2 screen = engine_->screen_size();
    const Vec2 lo = camera.WorldToScreenPoint(centre - half);
    const Vec2 hi = camera.WorldToScreenPoint(centre + half);
    const float kx = static_cast<float>(s.width) / screen.x;
    const float ky = static_cast<float>(s.height) / screen.y;
    int n = 0;
    for (int y = static_cast<int>(lo.y * ky); y < static_cast<int>(hi.y * ky); ++y) {
      for (int x = static_cast<int>(lo.x * kx); x < static_cast<int>(hi.x * kx); ++x) {
        if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
        const uint8_t* p = s.At(x, y);
        const int d = std::abs(p[0] - static_cast<int>(colour.r * 255)) +
                      std::abs(p[1] - static_cast<int>(colour.g * 255)) +
                      std::abs(p[2] - static_cast<int>(colour.b * 255));
        n += d < 60 ? 1 : 0;
      }
    }
    return n;
  }

  GameManager& game() { return *GameManager::instance; }
  Tutorial& tutorial() { return *Tutorial::instance; }

  std::filesystem::path data_home_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<DesktopBackend> backend_;
  std::function<void(GlfwWindow&)> script_;
};

TEST_F(TutorialWindow, EachClassicLessonShowsItsNumberAndInstruction) {
  ASSERT_TRUE(RunUntil([&] { return game().state() == State::kMenu; }));
  Frames(45);
  game().OnMainMenuClassic();
  ASSERT_TRUE(RunUntil([&] { return game().state() == State::kTutorial; }));

  const Color number_colour{1.0f, 0.85f, 0.2f, 1.0f};
  for (int phase = 0; phase < 3; ++phase) {
    SCOPED_TRACE(phase);
    ASSERT_TRUE(RunUntil([&] { return Asked(); }));
    if (phase == 2) {
      RunUntil([&] { return tutorial().balloon_out_[1] && tutorial().balloon_out_[2]; });
    } else {
      Frames(20);
    }
    const Shot shot = Screenshot("tutorial_classic_" + std::to_string(phase) + ".png");
    ASSERT_GT(shot.width, 0);
    EXPECT_GT(PixelsNear(shot, {0.0f, 4.3f}, {0.6f, 0.6f}, number_colour), 20)
        << "the count-down number";
    EXPECT_GT(PixelsNear(shot, {0.0f, -1.4f}, {2.5f, 0.8f}, {1.0f, 1.0f, 1.0f, 1.0f}) +
                  PixelsNear(shot, {0.0f, -1.4f}, {2.5f, 0.8f}, {0.1f, 0.12f, 0.25f, 1.0f}),
              50)
        << "the instruction and its outline";
    Tap();
    ASSERT_TRUE(RunUntil([&] { return tutorial().current_phase_ > phase; }));
  }
  ASSERT_TRUE(RunUntil([&] { return game().state() == State::kGame; }));
}

}  // namespace
}  // namespace engine

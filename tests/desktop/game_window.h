// The whole game in a real window, for tests that play it the way a player
// does: the main scene through the desktop backend (window, input, frame
// loop, renderer, device services), with the saves in a folder of the test's
// own. Screenshots go through the device's screenshot service and are kept
// beside the test program (game_screenshots/), their paths printed so a
// person can look at them. Waits are bounded by the wall clock; interface
// elements are found on the screen by their layout boxes.
//
// Skipped when there is no display (run under xvfb-run -a).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/components/game_components.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "picture.h"
#include "platform/backend/glfw/desktop_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class GameWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
      GTEST_SKIP() << "no display (run under xvfb-run -a)";
    data_home_ = std::filesystem::temp_directory_path() /
                 ("brimblow-window-test-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
    Launch();
  }

  // Starts the game as the player does: fresh memory, the saves on disk.
  void Launch() {
    PlayerPrefsManager::Reset();
    Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);  // as the game's --bundle does
    engine_ = std::make_unique<Engine>();
    RegisterGameComponents(engine_->components());
    DesktopDef def;
    def.before_frame = [this](GlfwWindow& window, std::int64_t) {
      if (script_) std::exchange(script_, {})(window);
    };
    def.sound = sound_;
    def.follow_focus = follow_focus_;
    backend_ = std::make_unique<DesktopBackend>(def);
    // As the game does: the window and the sound device first, then the scene.
    if (!backend_->Open(*engine_)) GTEST_SKIP() << "the window could not open";
    BeforeScene();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(engine_->scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
  }

  // The save of a player past the tutorial (so it can be switched off, and
  // is) who plays without music, where most match tests start; set after
  // SetUp, it is read in the game's first frame.
  static SavedGameData& SaveOfAPlayerPastTheTutorial() {
    SavedGameData& saved = PlayerPrefsManager::saved_game_data();
    saved.tutorial_interactable = true;
    saved.tutorial_enabled = false;
    saved.music_enabled = false;
    return saved;
  }

  // Closes the window the way the player does (the game saves as it quits),
  // then starts the game again on the same saves.
  void Relaunch() {
    Next([](GlfwWindow& w) { w.InjectClose(); });
    EXPECT_EQ(backend_->Run(*engine_), 0);
    backend_.reset();
    engine_.reset();
    Launch();
  }

  void TearDown() override {
    backend_.reset();
    engine_.reset();
    PlayerPrefsManager::Reset();
    std::error_code ignored;
    if (!data_home_.empty()) std::filesystem::remove_all(data_home_, ignored);
  }

  // Runs once the window and the device are open, before the scene loads:
  // where a test puts a player's save file in place for the game to read.
  virtual void BeforeScene() {}

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      backend_->Step(*engine_);
  }
  // Injects window events before the next frame.
  void Next(std::function<void(GlfwWindow&)> script) { script_ = std::move(script); }

  // Runs frames until `done` holds, for at most `seconds` of wall-clock time.
  bool RunFor(
      double seconds, const std::function<bool()>& done = [] { return false; }) {
    const auto give_up = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds));
    while (!done() && !engine_->quit_requested() && std::chrono::steady_clock::now() < give_up)
      Frames();
    return done();
  }

  Camera& camera() { return *engine_->main_camera(); }
  // An object's layout box on the screen (pixels, y up), from its world
  // corners; {-1, -1, 0, 0} for no object or one without a layout box.
  Rect ScreenBox(const SceneObject* o) {
    const RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {-1.0f, -1.0f, 0.0f, 0.0f};
    const auto c = rt->WorldCorners();
    const Vec2 a = camera().WorldToScreenPoint({c[0].x, c[0].y});
    const Vec2 b = camera().WorldToScreenPoint({c[2].x, c[2].y});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  // The named element's box; a name the scene does not hold fails the test.
  Rect ScreenBox(std::string_view name) {
    const SceneObject* o = engine_->scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return ScreenBox(o);
  }
  Vec2 Centre(std::string_view name) {
    const Rect r = ScreenBox(name);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }

  // The next drawn frame, through the device's screenshot service.
  Picture Screenshot(const std::string& name) {
    EXPECT_TRUE(engine_->device().CaptureScreenshot(name));
    const auto path = engine_->device().PersistentDataPath() / name;
    std::filesystem::remove(path);
    Frames();
    const auto kept = std::filesystem::current_path() / "game_screenshots" / name;
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing);
    std::printf("screenshot: %s\n", kept.c_str());
    Picture p = ReadPng(path);
    EXPECT_EQ(p.width, backend_->window().FramebufferWidth()) << path;
    EXPECT_EQ(p.height, backend_->window().FramebufferHeight()) << path;
    return p;
  }

  std::filesystem::path data_home_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<DesktopBackend> backend_;
  std::function<void(GlfwWindow&)> script_;
  // Set before SetUp: only the sound tests ask for the sound device, and long
  // matches ignore the focus that other tests' windows take as they open.
  bool sound_ = false;
  bool follow_focus_ = true;
};

}  // namespace engine

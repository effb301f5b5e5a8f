// The game in a real window: the main scene runs through the desktop backend
// (window, input, frame loop, scene bridge, renderer, device services) the
// way a player runs it. Screenshots go through the device's screenshot
// service into the data folder and are checked pixel by pixel; their paths
// are printed so they can be looked at.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "hud/manager/hud_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/backend/glfw/desktop_backend.h"
#include "platform/core/log.h"
#include "platform/effects/camera_effects.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {
namespace {

using State = GameManager::State;
using StateGame = GameManager::StateGame;

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // x from the left, y from the bottom (the screen's own convention).
  const uint8_t* At(int x, int y) const {
    return &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
  }
};

Picture ReadPng(const std::filesystem::path& path) {
  Picture p;
  int channels = 0;
  uint8_t* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
  if (data == nullptr) return {};
  p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
  stbi_image_free(data);
  return p;
}

bool Near(const uint8_t* px, Color c, int tolerance = 3) {
  const float want[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    if (std::abs(px[i] - static_cast<int>(std::lround(want[i] * 255.0f))) > tolerance) return false;
  }
  return true;
}

// A solid-colour picture on the CPU, as the resource loader holds one.
struct SolidTexture {
  SolidTexture(std::uint32_t texture_id, uint8_t r, uint8_t g, uint8_t b)
      : id(texture_id), rgba(4 * 4 * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
      rgba[i] = r;
      rgba[i + 1] = g;
      rgba[i + 2] = b;
      rgba[i + 3] = 255;
    }
  }
  std::uint32_t id;
  std::vector<uint8_t> rgba;
};

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
      GTEST_SKIP() << "no display (run under xvfb-run -a)";
    data_home_ = std::filesystem::temp_directory_path() /
                 ("brimblow-window-test-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data_home_.c_str(), 1);
    PlayerPrefsManager::Reset();
    engine_ = std::make_unique<Engine>();
    RegisterGameComponents(engine_->components());
    ASSERT_TRUE(engine_->scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
    DesktopDef def;
    def.before_frame = [this](GlfwWindow& window, std::int64_t) {
      if (script_) std::exchange(script_, {})(window);
    };
    backend_ = std::make_unique<DesktopBackend>(def);
    if (!backend_->Open(*engine_)) GTEST_SKIP() << "the window could not open";
  }

  void TearDown() override {
    backend_.reset();
    engine_.reset();
    PlayerPrefsManager::Reset();
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i)
      backend_->Step(*engine_);
  }
  // Runs frames until the game flow is in `state` (for at most 10 s).
  bool RunUntil(State state) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game().state() != state && !engine_->quit_requested() &&
           std::chrono::steady_clock::now() < give_up) {
      Frames();
    }
    return game().state() == state;
  }
  // Injects window events before the next frame.
  void Next(std::function<void(GlfwWindow&)> script) { script_ = std::move(script); }

  // The next drawn frame, through the device's screenshot service.
  Picture Screenshot(const std::string& name) {
    EXPECT_TRUE(engine_->device().CaptureScreenshot(name));
    const auto path = engine_->device().PersistentDataPath() / name;
    std::filesystem::remove(path);
    Frames();
    std::printf("screenshot: %s\n", path.c_str());
    Picture p = ReadPng(path);
    EXPECT_EQ(p.width, backend_->window().FramebufferWidth()) << path;
    EXPECT_EQ(p.height, backend_->window().FramebufferHeight()) << path;
    return p;
  }

  GameManager& game() { return *GameManager::instance; }
  HudManager& hud() { return *HudManager::instance; }
  Camera& camera() { return *engine_->main_camera(); }

  std::filesystem::path data_home_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<DesktopBackend> backend_;
  std::function<void(GlfwWindow&)> script_;
};

// The share of a frame whose pixels are the camera's background colour.
double BackgroundShare(const Picture& p, Color background) {
  int hits = 0, total = 0;
  for (int y = 0; y < p.height; y += 16) {
    for (int x = 0; x < p.width; x += 16) {
      ++total;
      hits += Near(p.At(x, y), background) ? 1 : 0;
    }
  }
  return total > 0 ? static_cast<double>(hits) / total : 0.0;
}

TEST_F(GameWindow, StartsInTheWindowAndReachesTheMainMenu) {
  EXPECT_EQ(backend_->window().FramebufferWidth(), 540);
  EXPECT_EQ(backend_->window().FramebufferHeight(), 960);
  ASSERT_TRUE(RunUntil(State::kIntro));
  EXPECT_EQ(engine_->screen_size(), Vec2(540.0f, 960.0f));
  // What the scene holds now is the camera's sky: the loading screen and the
  // main menu draw over it once the interface exists. The rule fails on a
  // black frame, a frame never drawn and a frame of the wrong colour.
  const Color sky = camera().background;
  ASSERT_FALSE(Near(reinterpret_cast<const uint8_t*>("\0\0\0"), sky));
  const Picture loading = Screenshot("loading.png");
  ASSERT_FALSE(loading.rgba.empty());
  EXPECT_EQ(BackgroundShare(loading, sky), 1.0);

  ASSERT_TRUE(RunUntil(State::kMenu));
  EXPECT_GE(engine_->time().real_time_since_startup, GameManager::kIntroMinSeconds);
  const Picture menu = Screenshot("menu.png");
  ASSERT_FALSE(menu.rgba.empty());
  EXPECT_EQ(BackgroundShare(menu, sky), 1.0);
}

TEST_F(GameWindow, SpritesOfTheSceneAreDrawnWhereTheCameraSeesThem) {
  const SolidTexture red(9001, 255, 0, 0), green(9002, 0, 255, 0), blue(9003, 0, 0, 255);
  int resolves = 0;
  backend_->bridge().set_sprite_resolver([&](const SpriteRenderer& r, SpriteSource& out) {
    ++resolves;
    const SolidTexture* t = r.sprite == "red" ? &red : r.sprite == "green" ? &green : &blue;
    out.texture_id = t->id;
    out.width = out.height = 4;
    out.rgba = t->rgba.data();
    out.rect = {0, 0, 4, 4};
    out.pixels_per_unit = 4.0f;  // one world unit square
    return true;
  });
  auto add = [&](const char* name, Vec3 at, const char* layer, int order, float scale) {
    SceneObject& o = engine_->scene().Create(name);
    o.transform.position = at;
    o.transform.scale = {scale, scale, 1.0f};
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = name;
    r.sorting_layer = layer;
    r.sorting_order = order;
    return &o;
  };
  // Green in front of red by sorting layer although added first; blue hidden.
  add("green", {1.0f, 2.0f, 0.0f}, "DepthNear", 0, 1.0f);
  add("red", {1.5f, 2.0f, 0.0f}, "DepthFar", 5, 2.0f);
  add("blue", {-1.0f, -2.0f, 0.0f}, "DepthNear", 9, 1.0f)->SetActive(false);
  Frames(3);
  EXPECT_EQ(backend_->bridge().UploadedTextures(), 2u);  // each texture uploaded once

  const Picture shot = Screenshot("sprites.png");
  ASSERT_FALSE(shot.rgba.empty());
  auto pixel = [&](Vec2 world) {
    const Vec2 s = camera().WorldToScreenPoint(world);
    return shot.At(static_cast<int>(s.x), static_cast<int>(s.y));
  };
  EXPECT_TRUE(Near(pixel({1.0f, 2.0f}), {0, 1, 0, 1}));           // green's centre
  EXPECT_TRUE(Near(pixel({2.2f, 2.0f}), {1, 0, 0, 1}));           // red beyond green
  EXPECT_TRUE(Near(pixel({-1.0f, -2.0f}), camera().background));  // blue is inactive
  EXPECT_TRUE(Near(pixel({-2.0f, 3.0f}), camera().background));
  EXPECT_GT(resolves, 0);
}

TEST_F(GameWindow, TheMainCameraEffectsChangeThePicture) {
  Frames(2);
  const Color sky = camera().background;
  EXPECT_EQ(BackgroundShare(Screenshot("plain.png"), sky), 1.0);
  // An old television: fade, scan lines, noise and curved, darkened edges.
  camera().effects().Get(CameraEffectKind::kOldTv).SetEnabled(true);
  const Picture tv = Screenshot("oldtv.png");
  ASSERT_FALSE(tv.rgba.empty());
  EXPECT_LT(BackgroundShare(tv, sky), 0.5);
  EXPECT_TRUE(backend_->renderer().LastStats().effect_draw_calls > 0);
  camera().effects().Get(CameraEffectKind::kOldTv).SetEnabled(false);
  EXPECT_EQ(BackgroundShare(Screenshot("plain_again.png"), sky), 1.0);
}

TEST_F(GameWindow, InjectedPointerAndBackKeyReachTheEngineInput) {
  Frames(2);
  Next([](GlfwWindow& w) { w.InjectPointer({120.0f, 700.0f}, true); });
  Frames();
  const Input& input = engine_->input();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(120.0f, 700.0f));
  EXPECT_EQ(input.touch_count(), 0);
  // Held, not down again; then the back key.
  Frames();
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_EQ(input.PointerPosition(), Vec2(120.0f, 700.0f));
  Next([](GlfwWindow& w) {
    w.InjectPointer({120.0f, 700.0f}, false);
    w.InjectBack();
  });
  Frames();
  EXPECT_TRUE(input.GetBackKeyDown());
  EXPECT_FALSE(input.GetPointerDown());
  // The same point through the camera: framebuffer pixels are screen units.
  const Vec2 world = camera().ScreenToWorldPoint(input.PointerPosition());
  EXPECT_NEAR(world.x, (120.0f / 540.0f * 2.0f - 1.0f) * 5.0f * 540.0f / 960.0f, 1e-4f);
  EXPECT_NEAR(world.y, (700.0f / 960.0f * 2.0f - 1.0f) * 5.0f, 1e-4f);
}

TEST_F(GameWindow, ClosingTheWindowRunsTheQuittingPath) {
  ASSERT_TRUE(RunUntil(State::kIntro));
  const int saves = PlayerPrefsManager::save_count();
  Next([](GlfwWindow& w) { w.InjectClose(); });
  EXPECT_EQ(backend_->Run(*engine_), 0);  // returns once the game has quit
  EXPECT_TRUE(engine_->quit_requested());
  EXPECT_TRUE(log_.Contains("Game flow: kQuittingGame"));
  EXPECT_EQ(PlayerPrefsManager::save_count(), saves + 1);
}

TEST_F(GameWindow, LosingFocusPausesAMatchThroughThePauseButton) {
  ASSERT_TRUE(RunUntil(State::kMenu));
  Frames();
  // In the menu losing focus changes nothing.
  Next([](GlfwWindow& w) { w.InjectFocus(false); });
  Frames();
  EXPECT_TRUE(engine_->application_paused());
  EXPECT_FALSE(hud().game_is_paused_);
  Next([](GlfwWindow& w) { w.InjectFocus(true); });
  Frames();
  EXPECT_FALSE(engine_->application_paused());

  // Into a Classic match with a record, so no tutorial.
  PlayerPrefsManager::saved_game_data().best_score_classic = 100;
  game().SetLevelBestPoints_Classic(100);
  hud().tutorial_enabled_ = false;
  game().OnMainMenuClassic();
  Frames(3);
  ASSERT_EQ(game().state_game(), StateGame::kStarting);
  hud().start_is_off_ = true;
  hud().can_pause_game_ = true;
  Frames();
  ASSERT_EQ(game().state_game(), StateGame::kPlaying);

  Next([](GlfwWindow& w) { w.InjectFocus(false); });
  Frames(2);
  EXPECT_TRUE(hud().game_is_paused_);
  EXPECT_EQ(std::count(hud().calls_.begin(), hud().calls_.end(), "OnButtonPauseInGame"), 1);
  EXPECT_EQ(game().state_game(), StateGame::kPausing);
}

}  // namespace
}  // namespace engine

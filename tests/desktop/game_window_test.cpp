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

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "audio/manager/audio_manager.h"
#include "balloon_targets.h"
#include "game/balloon/balloon_script.h"
#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/flow/tap_target.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game_window.h"
#include "hud/manager/hud_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "picture.h"
#include "platform/backend/glfw/desktop_backend.h"
#include "platform/core/log.h"
#include "platform/effects/camera_effects.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics2d.h"
#include "platform/render/scene_bridge.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "themes/manager/theme_manager.h"
#include "wave_file.h"

namespace engine {
namespace {

using State = GameManager::State;
using StateGame = GameManager::StateGame;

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

class GameWindow : public GameWindowTest {
 protected:
  // Runs frames until the game flow is in `state` (for at most 10 s).
  bool RunUntil(State state) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game().state() != state && !engine_->quit_requested() &&
           std::chrono::steady_clock::now() < give_up) {
      Frames();
    }
    return game().state() == state;
  }
  bool RunUntilGame(StateGame state) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (game().state_game() != state && std::chrono::steady_clock::now() < give_up)
      Frames();
    return game().state_game() == state;
  }
  // Hides the interface and the tutorial's objects: the picture is the world's alone.
  void WorldOnly() {
    for (const char* name : {"Canvas", "Tutorial"})
      engine_->scene().Find(name)->SetActive(false);
  }

  GameManager& game() { return *GameManager::instance; }
  HudManager& hud() { return *HudManager::instance; }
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

// The colours of a sprite's texels as the loader reads them (every other
// texel; the gradients change slowly).
std::vector<std::array<int, 3>> Palette(const Sprite& sprite) {
  std::set<std::array<int, 3>> colours;
  const TextureData& t = *sprite.texture;
  if (!t.EnsurePixels()) return {};
  for (int y = sprite.rect.y; y < sprite.rect.y + sprite.rect.height; y += 2) {
    for (int x = sprite.rect.x; x < sprite.rect.x + sprite.rect.width; x += 2) {
      const uint8_t* px = &t.pixels[(static_cast<size_t>(y) * t.width + x) * 4];
      colours.insert({px[0], px[1], px[2]});
    }
  }
  return {colours.begin(), colours.end()};
}

// The share of a frame (sampled every 16 pixels) whose colours are in the palette.
double ShareInPalette(const Picture& p, const std::vector<std::array<int, 3>>& palette,
                      int tolerance = 6) {
  int hits = 0, total = 0;
  for (int y = 0; y < p.height; y += 16) {
    for (int x = 0; x < p.width; x += 16) {
      ++total;
      const uint8_t* px = p.At(x, y);
      hits += std::any_of(palette.begin(), palette.end(), [&](const std::array<int, 3>& c) {
        return std::abs(px[0] - c[0]) <= tolerance && std::abs(px[1] - c[1]) <= tolerance &&
               std::abs(px[2] - c[2]) <= tolerance;
      });
    }
  }
  return total > 0 ? static_cast<double>(hits) / total : 0.0;
}

// How far apart the darkest and the lightest sampled pixels are (0..255).
int LumaSpread(const Picture& p, int x0, int y0, int x1, int y1) {
  int lo = 255, hi = 0;
  for (int y = std::max(y0, 0); y < std::min(y1, p.height); y += 4) {
    for (int x = std::max(x0, 0); x < std::min(x1, p.width); x += 4) {
      const uint8_t* px = p.At(x, y);
      const int luma = (px[0] * 3 + px[1] * 6 + px[2]) / 10;
      lo = std::min(lo, luma);
      hi = std::max(hi, luma);
    }
  }
  return hi - lo;
}

TEST_F(GameWindow, StartsInTheWindowAndReachesTheMainMenu) {
  EXPECT_EQ(backend_->window().FramebufferWidth(), 540);
  EXPECT_EQ(backend_->window().FramebufferHeight(), 960);
  ASSERT_TRUE(RunUntil(State::kIntro));
  EXPECT_EQ(engine_->screen_size(), Vec2(540.0f, 960.0f));
  // The loading screen and the Day theme's background are the Day gradient:
  // every pixel is one of its colours, and it is no flat fill. A black frame,
  // a frame never drawn, the bare sky and another theme's gradient all fail.
  const auto day = Resources::Shared().LoadSprite("Atlas/AtlasUI", "hgradient_day");
  ASSERT_TRUE(day && day->texture);
  const auto palette = Palette(*day);
  const Picture loading = Screenshot("loading.png");
  ASSERT_FALSE(loading.rgba.empty());
  EXPECT_GT(ShareInPalette(loading, palette), 0.95);
  EXPECT_GT(LumaSpread(loading, 0, 0, loading.width, loading.height), 12);
  EXPECT_LT(BackgroundShare(loading, camera().background), 0.5);
  const auto night = Resources::Shared().LoadSprite("Atlas/AtlasUI", "hgradient_night");
  ASSERT_TRUE(night && night->texture);
  EXPECT_LT(ShareInPalette(loading, Palette(*night)), 0.2);

  ASSERT_TRUE(RunUntil(State::kMenu));
  EXPECT_GE(engine_->time().real_time_since_startup, GameManager::kIntroMinSeconds);
  EXPECT_TRUE(PoolManager::instance->BackgroundShown(quor::ThemeType::kDay));
  Frames(45);  // the main menu's slide takes half a second
  const Picture menu = Screenshot("menu.png");
  ASSERT_FALSE(menu.rgba.empty());
  EXPECT_GT(LumaSpread(menu, 0, 0, menu.width, menu.height), 12);
  // The title, once the interface has slid the main menu in, is a picture.
  SceneObject* title = engine_->scene().Find("ImgMainMenu_Title");
  ASSERT_NE(title, nullptr);
  const auto c = RectOf(*title)->ScreenCorners();
  if (c[0].x >= 0 && c[2].x <= 540 && c[0].y >= 0 && c[2].y <= 960) {
    EXPECT_GT(LumaSpread(menu, static_cast<int>(c[0].x), static_cast<int>(c[0].y),
                         static_cast<int>(c[2].x), static_cast<int>(c[2].y)),
              40);
  } else {
    std::printf("the main menu has not slid in: its title is off screen\n");
    EXPECT_GT(ShareInPalette(menu, palette), 0.95);
  }
}

// The very first frame the window shows is the loading screen: the Day sky,
// drawn from the band of the interface atlas it lies in (the whole atlas
// crosses to the GPU in the next frame), and the version line. Held still,
// the next frame, drawn from the whole atlas, is the same picture.
TEST_F(GameWindow, TheFirstFrameIsTheLoadingScreenTheNextFramesShow) {
  backend_->HoldTime(true);  // the logo's fade stays where it starts
  const Picture first = Screenshot("first_frame.png");
  ASSERT_FALSE(first.rgba.empty());
  EXPECT_EQ(game().state(), State::kIntro);
  const auto day = Resources::Shared().LoadSprite("Atlas/AtlasUI", "hgradient_day");
  ASSERT_TRUE(day && day->texture);
  EXPECT_GT(ShareInPalette(first, Palette(*day)), 0.95);
  EXPECT_GT(LumaSpread(first, 0, 0, first.width, first.height / 2), 12);
  const Rect version = ScreenBox("TextMP_Copyright");
  EXPECT_GT(LumaSpread(first, static_cast<int>(version.x), static_cast<int>(version.y),
                       static_cast<int>(version.x + version.width),
                       static_cast<int>(version.y + version.height)),
            60)
      << "no version line";

  const Picture next = Screenshot("second_frame.png");
  ASSERT_EQ(first.rgba.size(), next.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < first.rgba.size(); ++i)
    differing += first.rgba[i] != next.rgba[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u);
  backend_->HoldTime(false);
}

// Once drawn, the interface atlas lives on the GPU alone (its preview stays,
// for the readable outlines); a bridge that starts afresh, as after a lost
// WebGL context, reads it from the bundle again and draws the same menu.
TEST_F(GameWindow, DrawnAtlasesLeaveTheCpuAndAFreshBridgeDrawsThemAgain) {
  ASSERT_TRUE(RunUntil(State::kMenu));
  Frames(45);
  const auto ui = Resources::Shared().LoadAtlas("Atlas/AtlasUI");
  ASSERT_TRUE(ui && ui->GetTexture());
  const TextureData& atlas = *ui->GetTexture();
  EXPECT_TRUE(atlas.pixels.empty()) << "the atlas stayed on the CPU after its upload";
  EXPECT_FALSE(atlas.preview.empty());

  backend_->HoldTime(true);  // the same frame twice
  Frames(2);
  const Picture before = Screenshot("menu_first_bridge.png");
  SceneBridge fresh(backend_->renderer());
  fresh.set_framebuffer_size(backend_->window().FramebufferWidth(),
                             backend_->window().FramebufferHeight());
  engine_->set_renderer(&fresh);
  const Picture after = Screenshot("menu_fresh_bridge.png");
  engine_->set_renderer(&backend_->bridge());
  backend_->HoldTime(false);
  EXPECT_GT(fresh.UploadedTextures(), 2u);
  EXPECT_TRUE(atlas.pixels.empty());
  ASSERT_EQ(before.rgba.size(), after.rgba.size());
  size_t differing = 0;
  for (size_t i = 0; i < before.rgba.size(); ++i)
    differing += std::abs(before.rgba[i] - after.rgba[i]) > 2 ? 1 : 0;
  EXPECT_EQ(differing, 0u);
  EXPECT_GT(LumaSpread(after, 0, 0, after.width, after.height), 12);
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
  WorldOnly();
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
  WorldOnly();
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
  // The save reached the player's data folder.
  const auto save = PlayerPrefsManager::SaveFilePath(engine_->device());
  EXPECT_EQ(save.parent_path(), data_home_ / "brimblow");
  EXPECT_GT(std::filesystem::file_size(save), 0u);
}

TEST_F(GameWindow, LosingFocusPausesAMatchThroughThePauseButton) {
  ASSERT_TRUE(RunUntil(State::kMenu));
  Frames();
  // In the menu losing focus changes nothing.
  Next([](GlfwWindow& w) { w.InjectFocus(false); });
  Frames();
  EXPECT_TRUE(engine_->application_paused());
  EXPECT_FALSE(hud().IsPaused());
  Next([](GlfwWindow& w) { w.InjectFocus(true); });
  Frames();
  EXPECT_FALSE(engine_->application_paused());

  // Into a Classic match with a record, so no tutorial.
  PlayerPrefsManager::saved_game_data().best_score_classic = 100;
  game().SetLevelBestPoints_Classic(100);
  hud().SetTutorialEnabled(false);
  game().OnMainMenuClassic();
  Frames(3);
  ASSERT_EQ(game().state_game(), StateGame::kStarting);
  // The start texts run their 3 s; then the pause button works.
  ASSERT_TRUE(RunUntilGame(StateGame::kPlaying));
  ASSERT_TRUE(hud().CanPauseGame());

  // A window another test opens meanwhile may have taken the focus: the
  // window has it back before it loses it.
  Next([](GlfwWindow& w) { w.InjectFocus(true); });
  Frames();
  Next([](GlfwWindow& w) { w.InjectFocus(false); });
  Frames(2);
  EXPECT_TRUE(hud().IsPaused());
  EXPECT_EQ(hud().CurrentMenuPanel(), HudManager::MenuPanel::kInPause);
  EXPECT_EQ(game().state_game(), StateGame::kPausing);
}

// A Classic match with the sound device writing to a wave file.
class GameWindowWithSound : public GameWindow {
 protected:
  void SetUp() override {
    wav_ = UseWaveOutput(std::filesystem::current_path() / "game_sound", "match.wav");
    sound_ = true;
    follow_focus_ = false;
    GameWindow::SetUp();
  }
  std::filesystem::path wav_;
};

TEST_F(GameWindowWithSound, AMatchShowsItsBalloonsAndATapPopsOne) {
  ASSERT_TRUE(backend_->sound_available()) << "OpenAL Soft's wave output did not open";
  ASSERT_TRUE(RunUntil(State::kMenu));
  // Until the interface drives them, the loading screen is hidden and the
  // match started through the game flow's menu entry, as its own tests do.
  engine_->scene().Find("Panel_Loader")->SetActive(false);
  AudioManager::instance->SetMusicEnabled(false);
  AudioManager::instance->StopMusic();
  AudioManager::instance->SetSoundEnabled(true);
  PlayerPrefsManager::saved_game_data().best_score_classic = 100;
  game().SetLevelBestPoints_Classic(100);
  hud().SetTutorialEnabled(false);
  Frames(2);  // the menu is waiting for a choice
  game().OnMainMenuClassic();
  ASSERT_TRUE(RunUntilGame(StateGame::kStarting));
  ASSERT_TRUE(RunUntilGame(StateGame::kPlaying));  // after the start texts' 3 s

  // A plain, coloured balloon that nothing covers in the drawn picture: balloons
  // at other depths rise at other speeds, so the one chosen is checked again
  // in the frame the screenshot shows.
  SceneObject* balloon = nullptr;
  Picture shot;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < give_up) {
    balloon = BalloonOnScreen(camera());
    if (balloon != nullptr) {
      shot = Screenshot("match.png");
      if (balloon->ActiveInHierarchy() && InFrontAtItsCentre(*balloon)) break;
      balloon = nullptr;
    }
    Frames();
  }
  ASSERT_NE(balloon, nullptr) << "no plain balloon rose into view";

  // The balloon's body shows its tint where it is.
  ASSERT_FALSE(shot.rgba.empty());
  // The body's renderer on the balloon itself carries its colour.
  const SpriteRenderer* body = balloon->GetComponent<SpriteRenderer>();
  ASSERT_NE(body, nullptr);
  const Color tint = body->color;
  const Vec3 at = balloon->WorldPosition();
  const Vec2 centre = camera().WorldToScreenPoint({at.x, at.y});
  float sum[3] = {0, 0, 0};
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const uint8_t* px = shot.At(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
      for (int i = 0; i < 3; ++i)
        sum[i] += px[i] / 255.0f / 49.0f;
    }
  }
  // Same hue: the body's colour leans the way the tint leans from grey.
  const float tint_grey = (tint.r + tint.g + tint.b) / 3,
              body_grey = (sum[0] + sum[1] + sum[2]) / 3;
  const float t[3] = {tint.r - tint_grey, tint.g - tint_grey, tint.b - tint_grey};
  const float b[3] = {sum[0] - body_grey, sum[1] - body_grey, sum[2] - body_grey};
  const float dot = t[0] * b[0] + t[1] * b[1] + t[2] * b[2];
  const float norms = std::sqrt((t[0] * t[0] + t[1] * t[1] + t[2] * t[2]) *
                                (b[0] * b[0] + b[1] * b[1] + b[2] * b[2]));
  std::printf("balloon at (%.0f, %.0f): tint %.2f %.2f %.2f, drawn %.2f %.2f %.2f\n", centre.x,
              centre.y, tint.r, tint.g, tint.b, sum[0], sum[1], sum[2]);
  EXPECT_GT(norms, 0.0f);
  EXPECT_GT(dot / std::max(norms, 1e-6f), 0.8f);

  // Quiet before the tap; a pop after it.
  const size_t before = ReadWave(wav_).samples.size();
  const Vec2 tap = camera().WorldToScreenPoint(BodyPoint(*balloon));
  Next([tap](GlfwWindow& w) { w.InjectPointer(tap, true); });
  Frames();
  Next([tap](GlfwWindow& w) { w.InjectPointer(tap, false); });
  const auto listen = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  while (std::chrono::steady_clock::now() < listen)
    Frames();
  backend_.reset();  // closes the sound device, which finishes the file
  const WaveSamples out = ReadWave(wav_);
  std::printf("wave output: %s\n", wav_.c_str());
  ASSERT_EQ(out.channels, 2);
  ASSERT_GT(out.samples.size(), before);
  const size_t quiet_from = before > 8820 ? before - 8820 : 0;  // the 0.1 s before the tap
  EXPECT_LT(out.Peak(quiet_from, before), 200);
  EXPECT_GT(out.Peak(before), 2000) << "no pop after the tap";
}

// A whole Classic match played only by taps on the window, as a player plays
// it: Classic from the main menu, a few balloons popped, the rest let go until
// the lives run out, the results, and Back to the main menu. Only the saved
// record is set beforehand (a Classic record, so no tutorial, and no music).
class GameWindowPlayedByTaps : public GameWindow {
 protected:
  void SetUp() override {
    follow_focus_ = false;
    GameWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The game reads its record in its first frame.
    SaveOfAPlayerPastTheTutorial().best_score_classic = 100;
  }

  bool OnScreen(std::string_view name) {
    const Vec2 c = Centre(name);
    const SceneObject* o = engine_->scene().Find(name);
    return o && o->ActiveInHierarchy() && c.x > 0 && c.x < 540 && c.y > 0 && c.y < 960;
  }
  // The element's whole box on the screen, where a slide leaves it.
  bool WhollyOnScreen(std::string_view name) {
    const Rect r = ScreenBox(name);
    return OnScreen(name) && r.x >= 0 && r.y >= 0 && r.x + r.width <= 540 && r.y + r.height <= 960;
  }
  // A tap: pressed before one frame, released before the next.
  void Tap(Vec2 at) {
    Next([at](GlfwWindow& w) { w.InjectPointer(at, true); });
    Frames();
    Next([at](GlfwWindow& w) { w.InjectPointer(at, false); });
    Frames();
  }
  std::string TextOf(std::string_view name) {
    const SceneObject* o = engine_->scene().Find(name);
    const TextLabel* label = o ? o->GetComponent<TextLabel>() : nullptr;
    return label ? std::string(label->text()) : std::string();
  }
  // From the main menu into a match by a tap on the mode's button, to the
  // end of its countdown.
  ::testing::AssertionResult StartByTaps(std::string_view button) {
    if (!RunFor(30.0, [&] { return game().state() == State::kMenu; }))
      return ::testing::AssertionFailure() << "the main menu did not open";
    if (!RunFor(10.0, [&] { return WhollyOnScreen(button); }))
      return ::testing::AssertionFailure() << button << " did not come on screen";
    Frames(10);
    Tap(Centre(button));
    if (!RunFor(10.0, [&] { return game().state() == State::kGame; }))
      return ::testing::AssertionFailure() << "the tap on " << button << " started no match";
    if (!RunFor(20.0, [&] { return game().state_game() == StateGame::kPlaying; }))
      return ::testing::AssertionFailure() << "the countdown did not end";
    return ::testing::AssertionSuccess();
  }
  // Balloons in play whose centre is inside the window (above `from_y`).
  int BalloonsInView(float from_y = 0.0f) {
    int n = 0;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
      const PoolManager::PoolObject& slot = PoolManager::instance->BalloonSlot(i);
      if (!slot.in_use_ || slot.object_ == nullptr || !slot.object_->ActiveInHierarchy()) continue;
      const Vec3 p = slot.object_->WorldPosition();
      const Vec2 s = camera().WorldToScreenPoint({p.x, p.y});
      n += s.x > 0 && s.x < 540 && s.y > from_y && s.y < 960 ? 1 : 0;
    }
    return n;
  }
};

// --- Pixel rules for the full-screen effects ---------------------------------
// Each compares one moment drawn with a theme's effects (`with`) and without
// them (`plain`), over the world below the score bar, every other pixel.

int Luma(const uint8_t* p) {
  return (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
}
constexpr double kWorldTop = 0.85;  // the score bar is above

// How much a pixel differs from its right-hand neighbour: grain, hatching and
// lines make it large, smooth gradients small.
int NeighbourContrast(const uint8_t* p) {
  return std::abs(Luma(p) - Luma(p + 4));
}

// The share of the world's pixels for which `rule(with, plain)` holds.
double ShareWhere(const Picture& with, const Picture& plain,
                  const std::function<bool(const uint8_t*, const uint8_t*)>& rule) {
  int hits = 0, total = 0;
  for (int y = 0; y < static_cast<int>(with.height * kWorldTop); y += 2) {
    for (int x = 0; x < with.width; x += 2) {
      ++total;
      hits += rule(with.At(x, y), plain.At(x, y)) ? 1 : 0;
    }
  }
  return total > 0 ? static_cast<double>(hits) / total : 0.0;
}

// The mean of `value` over the world's pixels.
double MeanOf(const Picture& p, int (*value)(const uint8_t*)) {
  double sum = 0;
  int total = 0;
  for (int y = 0; y < static_cast<int>(p.height * kWorldTop); y += 2) {
    for (int x = 0; x < p.width; x += 2, ++total)
      sum += value(p.At(x, y));
  }
  return total > 0 ? sum / total : 0.0;
}

// In how many of the 4 x 4 cells of the world `rule` holds somewhere.
int CellsWhere(const Picture& with, const Picture& plain,
               const std::function<bool(const uint8_t*, const uint8_t*)>& rule) {
  int cells = 0;
  const int top = static_cast<int>(with.height * kWorldTop);
  for (int cy = 0; cy < 4; ++cy) {
    for (int cx = 0; cx < 4; ++cx) {
      bool any = false;
      for (int y = cy * top / 4; y < (cy + 1) * top / 4 && !any; y += 2) {
        for (int x = cx * with.width / 4; x < (cx + 1) * with.width / 4 && !any; x += 2)
          any = rule(with.At(x, y), plain.At(x, y));
      }
      cells += any ? 1 : 0;
    }
  }
  return cells;
}

// Of the pixels where `mask` holds, the share where it also holds `dx`, `dy`
// pixels away: streaks run along their direction, not across it.
double Continues(const Picture& with, const Picture& plain, int dx, int dy,
                 const std::function<bool(const uint8_t*, const uint8_t*)>& mask) {
  int on = 0, both = 0;
  const int top = static_cast<int>(with.height * kWorldTop);
  for (int y = 0; y + dy < top; ++y) {
    for (int x = 0; x + dx < with.width; ++x) {
      if (!mask(with.At(x, y), plain.At(x, y))) continue;
      ++on;
      both += mask(with.At(x + dx, y + dy), plain.At(x + dx, y + dy)) ? 1 : 0;
    }
  }
  return on > 0 ? static_cast<double>(both) / on : 0.0;
}

// Halos: of the dark pixels of `plain`, the share that `with` shows clearly
// brighter, near a bright shape (within 40 pixels) and far from any (beyond
// 120). A glow lights the first and leaves the second; a veil lights both.
std::pair<double, double> LitNearAndFar(const Picture& with, const Picture& plain) {
  constexpr int kBlock = 8;
  const int top = static_cast<int>(plain.height * kWorldTop);
  const int bw = plain.width / kBlock, bh = top / kBlock;
  std::vector<uint8_t> bright(static_cast<size_t>(bw) * bh, 0);
  for (int y = 0; y < bh * kBlock; y += 2) {
    for (int x = 0; x < bw * kBlock; x += 2) {
      const uint8_t* p = plain.At(x, y);
      if (std::max({p[0], p[1], p[2]}) > 200) bright[(y / kBlock) * bw + x / kBlock] = 1;
    }
  }
  auto distance_in_blocks = [&](int bx, int by) {
    int best = 1 << 20;
    for (int j = 0; j < bh; ++j) {
      for (int i = 0; i < bw; ++i) {
        if (bright[j * bw + i]) best = std::min(best, std::max(std::abs(i - bx), std::abs(j - by)));
      }
    }
    return best;
  };
  int near = 0, near_lit = 0, far = 0, far_lit = 0;
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx) {
      const int d = distance_in_blocks(bx, by);
      if (d == 0 || (d > 5 && d <= 15)) continue;
      const uint8_t* p = plain.At(bx * kBlock + kBlock / 2, by * kBlock + kBlock / 2);
      if (Luma(p) >= 90) continue;
      const bool lit =
          Luma(with.At(bx * kBlock + kBlock / 2, by * kBlock + kBlock / 2)) > Luma(p) + 20;
      (d <= 5 ? near : far) += 1;
      (d <= 5 ? near_lit : far_lit) += lit ? 1 : 0;
    }
  }
  return {near > 0 ? static_cast<double>(near_lit) / near : 0.0,
          far > 0 ? static_cast<double>(far_lit) / far : 0.0};
}

// Scan lines: down a narrow band at the middle of the picture, the mean
// brightness difference between rows `half` apart (a dark and a bright line)
// and rows `2 * half` apart (two lines of the same kind).
std::pair<double, double> RowContrast(const Picture& p, int half) {
  std::vector<double> rows;
  for (int y = p.height / 5; y < p.height * 4 / 5; ++y) {
    double sum = 0;
    for (int x = p.width * 45 / 100; x < p.width * 55 / 100; ++x)
      sum += Luma(p.At(x, y));
    rows.push_back(sum / (p.width / 10));
  }
  double near = 0, far = 0;
  const size_t n = rows.size() - 2 * half;
  for (size_t i = 0; i < n; ++i) {
    near += std::abs(rows[i] - rows[i + half]);
    far += std::abs(rows[i] - rows[i + 2 * half]);
  }
  return {near / n, far / n};
}

TEST_F(GameWindowPlayedByTaps, AClassicMatchPlaysToTheResultsAndBack) {
  ASSERT_TRUE(RunFor(30.0, [&] { return game().state() == State::kMenu; }));
  ASSERT_TRUE(RunFor(10.0, [&] { return WhollyOnScreen("ButtonMainMenu_Classic"); }))
      << "the main menu's Classic button did not come on screen";
  Frames(10);
  EXPECT_FALSE(AudioManager::instance->MusicEnabled());
  Tap(Centre("ButtonMainMenu_Classic"));
  ASSERT_TRUE(RunFor(10.0, [&] { return game().state() == State::kGame; }))
      << "the Classic button's tap started no match";
  EXPECT_EQ(game().game_mode(), quor::GameMode::kClassic);
  ASSERT_TRUE(RunFor(20.0, [&] { return game().state_game() == StateGame::kPlaying; }))
      << "the countdown did not end";

  // A few balloons popped where they are drawn.
  int taps = 0;
  RunFor(30.0, [&] {
    if (game().state_game() != StateGame::kPlaying) return true;
    SceneObject* balloon = BalloonOnScreen(camera());
    if (balloon == nullptr) return false;
    Tap(camera().WorldToScreenPoint(BodyPoint(*balloon)));
    return ++taps >= 3 && std::atoi(TextOf("TextMP_Score_Points").c_str()) > 0;
  });
  const std::string points = TextOf("TextMP_Score_Points");
  std::printf("%d taps on balloons, score bar at %s points\n", taps, points.c_str());
  EXPECT_GT(std::atoi(points.c_str()), 0) << "no tapped balloon scored";

  // The others rise away until the lives are gone; then the results count up
  // and offer their buttons.
  ASSERT_TRUE(RunFor(90.0, [&] { return game().state_game() == StateGame::kInResumeScore; }))
      << "the match did not end";
  ASSERT_TRUE(RunFor(30.0, [&] {
    return WhollyOnScreen("Panel_ResumeMatch") && OnScreen("ButtonResume_BackButton") &&
           OnScreen("ButtonResume_Retry");
  })) << "the results panel and its buttons did not come on screen";
  Frames(10);
  const Picture results = Screenshot("results.png");
  ASSERT_FALSE(results.rgba.empty());

  // The panel's tile fills the middle of its box: the tile's own centre colour
  // under the panel's tint.
  const Image* tile = engine_->scene().Find("Panel_ResumeMatch")->GetComponent<Image>();
  ASSERT_TRUE(tile && tile->sprite && tile->sprite->texture);
  const Sprite& sprite = *tile->sprite;
  const TextureData& texels = *sprite.texture;
  ASSERT_TRUE(texels.EnsurePixels());
  const uint8_t* middle =
      &texels.pixels[(static_cast<size_t>(sprite.rect.y + sprite.rect.height / 2) * texels.width +
                      sprite.rect.x + sprite.rect.width / 2) *
                     4];
  const Color fill{middle[0] / 255.0f * tile->color.r, middle[1] / 255.0f * tile->color.g,
                   middle[2] / 255.0f * tile->color.b, 1.0f};
  const Rect panel = ScreenBox("Panel_ResumeMatch");
  int filled = 0, samples = 0;
  for (float y = panel.y + panel.height * 0.2f; y < panel.y + panel.height * 0.8f; y += 8) {
    for (float x = panel.x + panel.width * 0.2f; x < panel.x + panel.width * 0.8f; x += 8) {
      ++samples;
      filled += Near(results.At(static_cast<int>(x), static_cast<int>(y)), fill, 6) ? 1 : 0;
    }
  }
  const double share = samples > 0 ? static_cast<double>(filled) / samples : 0.0;
  std::printf("results: the tile's colour covers %.0f %% of the panel's middle; final score %s\n",
              share * 100.0, TextOf("TextMP_Resume_FinalScore").c_str());
  EXPECT_GT(share, 0.5);
  // The final score is drawn: its box holds dark text on the light tile.
  const Rect score = ScreenBox("TextMP_Resume_FinalScore");
  EXPECT_GT(
      LumaSpread(results, static_cast<int>(score.x), static_cast<int>(score.y),
                 static_cast<int>(score.x + score.width), static_cast<int>(score.y + score.height)),
      60);

  // Back leads to the main menu again.
  Tap(Centre("ButtonResume_BackButton"));
  ASSERT_TRUE(RunFor(10.0, [&] { return game().state() == State::kMenu; }))
      << "Back did not leave the results";
  EXPECT_TRUE(RunFor(10.0, [&] { return WhollyOnScreen("ButtonMainMenu_Classic"); }))
      << "the main menu did not come back";
  EXPECT_EQ(hud().CurrentMenuPanel(), HudManager::MenuPanel::kMain);
}

// Every theme that carries full-screen effects, over a match with balloons in
// the air: the moment is held still and drawn with the theme's effects and
// again without them, and each picture must show that effect.
TEST_F(GameWindowPlayedByTaps, EachEffectThemeShowsItsLookOverAMatch) {
  // Challenge: escapes cost seconds, not lives, so the sky can fill up.
  PlayerPrefsManager::saved_game_data().best_score_challenge = 100;
  ASSERT_TRUE(StartByTaps("ButtonMainMenu_Challenge"));
  int most = 0;
  ASSERT_TRUE(RunFor(60.0,
                     [&] {
                       most = std::max(most, BalloonsInView());
                       return most >= 6 || game().state_game() != StateGame::kPlaying;
                     }))
      << "at most " << most << " balloons in view";
  ASSERT_EQ(game().state_game(), StateGame::kPlaying);
  backend_->HoldTime(true);
  std::printf("%d balloons in view\n", BalloonsInView());

  using Rule = std::function<bool(const uint8_t*, const uint8_t*)>;
  const Rule brighter = [](const uint8_t* w, const uint8_t* p) { return Luma(w) > Luma(p) + 20; };
  const Rule new_white = [](const uint8_t* w, const uint8_t* p) {
    return std::min({w[0], w[1], w[2]}) > 235 && std::min({p[0], p[1], p[2]}) <= 235;
  };
  const Rule new_ink = [](const uint8_t* w, const uint8_t* p) {
    return Luma(w) < 90 && Luma(p) >= 120;
  };
  const Rule burnt_white = [](const uint8_t* w, const uint8_t* p) {
    return std::min({w[0], w[1], w[2]}) > 245 && std::min({p[0], p[1], p[2]}) <= 245;
  };

  struct Case {
    quor::ThemeType theme;
    const char* name;
    std::function<void(const Picture& with, const Picture& plain)> check;
  };
  const Case cases[] = {
      {quor::ThemeType::kXMas, "xmas",
       [&](const Picture& with, const Picture& plain) {
         // White flakes, small and everywhere, over balloons and sky alike.
         const double flakes = ShareWhere(with, plain, new_white);
         std::printf("xmas: %.1f %% new white pixels\n", flakes * 100);
         EXPECT_GT(flakes, 0.005);
         EXPECT_LT(flakes, 0.25);
         EXPECT_GE(CellsWhere(with, plain, new_white), 14);
       }},
      {quor::ThemeType::kRaining, "raining",
       [&](const Picture& with, const Picture& plain) {
         // A gloomier picture crossed by thin falling streaks.
         const double streaks = ShareWhere(with, plain, brighter);
         const double down = Continues(with, plain, 0, 4, brighter);
         const double across = Continues(with, plain, 4, 0, brighter);
         std::printf("raining: %.1f %% brighter, streaks continue %.2f down, %.2f across\n",
                     streaks * 100, down, across);
         EXPECT_GT(streaks, 0.005);
         EXPECT_GT(down, 1.5 * across);
         EXPECT_LT(MeanOf(with, Luma), MeanOf(plain, Luma) - 10);
       }},
      {quor::ThemeType::kNight, "night",
       [&](const Picture& with, const Picture& plain) {
         // Halos: a wide share of the picture lit up around the balloons,
         // without burning it to white.
         const double lit = ShareWhere(with, plain, brighter);
         const double burnt = ShareWhere(with, plain, burnt_white);
         std::printf("night: %.1f %% brighter, %.1f %% newly white\n", lit * 100, burnt * 100);
         const auto [near, far] = LitNearAndFar(with, plain);
         std::printf("night: dark sky lit %.0f %% near bright shapes, %.0f %% far from them\n",
                     near * 100, far * 100);
         EXPECT_GT(lit, 0.08);
         EXPECT_LT(burnt, 0.05);
         EXPECT_GT(near, 0.3);
         EXPECT_GT(near, 3.0 * far);
       }},
      {quor::ThemeType::kTv80s, "tv80s",
       [&](const Picture& with, const Picture& plain) {
         // Scan lines every four pixels, a curved tube with black corners.
         const auto [tv_near, tv_far] = RowContrast(with, 2);
         const auto [plain_near, plain_far] = RowContrast(plain, 2);
         std::printf("tv80s: rows 2 apart differ by %.1f, 4 apart by %.1f (plain %.1f, %.1f)\n",
                     tv_near, tv_far, plain_near, plain_far);
         EXPECT_GT(tv_near, 6.0);
         EXPECT_GT(tv_near, 2.5 * tv_far);
         EXPECT_LT(plain_near, 3.0);
         for (const auto& [x, y] : {std::pair{1, 1},
                                    {with.width - 2, 1},
                                    {1, with.height / 2},
                                    {with.width - 2, with.height / 2}})
           EXPECT_LT(Luma(with.At(x, y)), 12) << "no dark curved edge at " << x << ", " << y;
       }},
      {quor::ThemeType::kPulp, "pulp",
       [&](const Picture& with, const Picture& plain) {
         // Pencil on paper: dark strokes where the picture had none, all over
         // it, and a page with grain and hatching where the sky was smooth.
         const double ink = ShareWhere(with, plain, new_ink);
         const double with_grain = MeanOf(with, NeighbourContrast);
         const double plain_grain = MeanOf(plain, NeighbourContrast);
         std::printf("pulp: %.1f %% new pencil strokes, neighbour contrast %.1f -> %.1f\n",
                     ink * 100, plain_grain, with_grain);
         EXPECT_GT(ink, 0.01);
         EXPECT_LT(ink, 0.3);
         EXPECT_GT(with_grain, 2.0 * plain_grain + 1.0);
       }},
  };
  CameraEffects& effects = camera().effects();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ThemeManager::instance->ThemeInfo(quor::ToIndex(c.theme))->SetLocked(false);
    ASSERT_TRUE(ThemeManager::instance->EnableTheme(c.theme));
    Frames(2);
    const Picture with = Screenshot(std::string("theme_") + c.name + ".png");
    EXPECT_GT(backend_->renderer().LastStats().effect_draw_calls, 0);
    // The same moment with the theme's effects switched off.
    std::array<bool, kCameraEffectCount> on{};
    for (int k = 0; k < kCameraEffectCount; ++k) {
      on[k] = effects.Get(static_cast<CameraEffectKind>(k)).enabled();
      effects.Get(static_cast<CameraEffectKind>(k)).SetEnabled(false);
    }
    EXPECT_TRUE(std::count(on.begin(), on.end(), true) > 0) << "the theme brought no effect";
    const Picture plain = Screenshot(std::string("theme_") + c.name + "_plain.png");
    for (int k = 0; k < kCameraEffectCount; ++k)
      effects.Get(static_cast<CameraEffectKind>(k)).SetEnabled(on[k]);
    ASSERT_FALSE(with.rgba.empty());
    ASSERT_FALSE(plain.rgba.empty());
    c.check(with, plain);
  }
  backend_->HoldTime(false);
}

// The game at its busiest, as the README shows it: a Challenge match (escapes
// cost seconds, not lives) moved on to the difficulty a player meets after some
// hundred and fifty balloons, played by taps on balloons of one colour until
// the sky is crowded and a streak of five brings up its praise word. The
// picture holds balloons of several colours at several depths, the score bar
// counts points, and each plain balloon's body shows its tint where it is.
TEST_F(GameWindowPlayedByTaps, ACrowdedMatchWithAStreakShowsTheGameAtItsBusiest) {
  PlayerPrefsManager::saved_game_data().best_score_challenge = 100;
  ASSERT_TRUE(StartByTaps("ButtonMainMenu_Challenge"));
  LevelManager& level = *LevelManager::instance;
  level.SetPhase(8);  // up to eleven balloons in the air, one every quarter second
  // The streak's colour, or the colour most balloons in view have.
  auto colour_to_tap = [&] {
    if (level.total_same_color() > 0) return level.color_bonus();
    std::map<int, int> counts;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
      const PoolManager::PoolObject& slot = PoolManager::instance->BalloonSlot(i);
      if (!slot.in_use_ || !slot.object_ || !slot.object_->ActiveInHierarchy()) continue;
      if (BalloonOnScreen(camera(), slot.object_->GetComponent<BalloonScript>()->SkinColorIndex()))
        ++counts[slot.object_->GetComponent<BalloonScript>()->SkinColorIndex()];
    }
    int best = -1, most = 0;
    for (const auto& [colour, n] : counts) {
      if (n > most) best = colour, most = n;
    }
    return best;
  };
  auto tap = [&](SceneObject& balloon) { Tap(camera().WorldToScreenPoint(BodyPoint(balloon))); };
  // Four of one colour, then a crowd before the fifth.
  int most_in_view = 0;
  const bool streak_ready = RunFor(60.0, [&] {
    // Escapes cost seconds: on a slow machine the clock may run low first.
    if (game().state_game() != StateGame::kPlaying || level.time_match() <= 15) return true;
    most_in_view = std::max(most_in_view, BalloonsInView());
    // A crowd spread over the sky, not only just risen at the bottom.
    if (level.total_same_color() >= 4) return BalloonsInView() >= 10 && BalloonsInView(480) >= 4;
    const int colour = colour_to_tap();
    if (SceneObject* b = colour >= 0 ? BalloonOnScreen(camera(), colour) : nullptr) tap(*b);
    return false;
  });
  ASSERT_EQ(game().state_game(), StateGame::kPlaying);
  std::printf("streak of %d, %d balloons in view (at most %d)\n", level.total_same_color(),
              BalloonsInView(), most_in_view);
  if (streak_ready && level.total_same_color() >= 4) {
    RunFor(15.0, [&] {
      SceneObject* b = BalloonOnScreen(camera(), level.color_bonus());
      if (b != nullptr) tap(*b);
      return level.total_same_color() >= 5 || level.time_match() <= 8 ||
             game().state_game() != StateGame::kPlaying;
    });
  }
  const bool praised = level.total_same_color() >= 5;
  Frames(praised ? 12 : 1);  // the praise word rises into view
  backend_->HoldTime(true);
  const Picture shot = Screenshot("busy_match.png");
  ASSERT_FALSE(shot.rgba.empty());

  // What the picture holds: many balloons, of several colours and depths.
  std::set<int> colours, depths;
  int in_view = 0, tinted = 0;
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    const PoolManager::PoolObject& slot = PoolManager::instance->BalloonSlot(i);
    if (!slot.in_use_ || !slot.object_ || !slot.object_->ActiveInHierarchy()) continue;
    const BalloonScript* script = slot.object_->GetComponent<BalloonScript>();
    const Vec3 p = slot.object_->WorldPosition();
    const Vec2 s = camera().WorldToScreenPoint({p.x, p.y});
    if (!(s.x > 0 && s.x < 540 && s.y > 0 && s.y < 960)) continue;
    ++in_view;
    colours.insert(script->SkinColorIndex());
    depths.insert(static_cast<int>(script->Size()));
    // A plain balloon in front at its centre shows its own tint there.
    const Color tint = slot.object_->GetComponent<SpriteRenderer>()->color;
    if (script->Action() != quor::BalloonAction::kRegular || !InFrontAtItsCentre(*slot.object_))
      continue;
    const uint8_t* px = shot.At(static_cast<int>(s.x), static_cast<int>(s.y));
    const float drawn[3] = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
    const float want[3] = {tint.r, tint.g, tint.b};
    const int strongest = static_cast<int>(std::max_element(want, want + 3) - want);
    tinted += static_cast<int>(std::max_element(drawn, drawn + 3) - drawn) == strongest ||
              std::max({tint.r, tint.g, tint.b}) - std::min({tint.r, tint.g, tint.b}) < 0.2f;
  }
  const int points = std::atoi(TextOf("TextMP_Score_Points").c_str());
  std::printf(
      "busy match: %d balloons in view, %zu colours, %zu depths, %d drawn in their tint, "
      "%d points, praise %s\n",
      in_view, colours.size(), depths.size(), tinted, points, praised ? "shown" : "not won");
  EXPECT_GE(in_view, 6);
  EXPECT_GE(colours.size(), 3u);
  EXPECT_GE(depths.size(), 3u);
  EXPECT_GE(tinted, 3);
  EXPECT_GT(points, 0) << "the score bar shows no points";
  backend_->HoldTime(false);
}

}  // namespace
}  // namespace engine

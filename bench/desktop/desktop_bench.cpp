// The desktop's cost per drawn frame: a scene of rising balloons at five
// depths (the heaviest the game shows, and more) goes through the whole
// desktop path each iteration: window events, the engine's frame, the scene
// bridge's walk over the scene, the renderer, the swap (vsync off). Counters
// give the draw calls and quads of a frame. Runs under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

#include "platform/backend/glfw/desktop_backend.h"
#include "platform/effects/camera_effects.h"
#include "platform/engine/engine.h"
#include "platform/render/demo/demo_scene.h"
#include "platform/scene/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {
namespace {

// Rises and sways like a balloon, so every frame has new positions.
class Rise : public Behaviour {
 public:
  float speed = 1.0f;
  float phase = 0.0f;
  void Update() override {
    Transform& t = transform();
    t.position.y += speed * engine().time().delta_time;
    if (t.position.y > 6.0f) t.position.y -= 12.0f;
    t.rotation = 8.0f * std::sin(static_cast<float>(engine().time().time) + phase);
  }
};

struct BalloonScene {
  // effect: 0 none, 1 the glow, 2 the pencil drawing with cell shading.
  explicit BalloonScene(int balloons, int effect) {
    DesktopDef def;
    def.window.vsync = false;
    backend = std::make_unique<DesktopBackend>(def);
    if (!backend->Open(engine)) return;
    open = LoadDemoAssets(assets, kDemoFontPath);
    backend->bridge().set_sprite_resolver([this](const SpriteRenderer& r, SpriteSource& out) {
      const SpriteFrame& f = r.sprite == "sky" ? assets.sky : assets.balloon;
      out.gpu_texture = f.texture;
      out.rect = f.rect;
      out.pivot = f.pivot;
      out.pixels_per_unit = f.pixels_per_unit;
      return true;
    });
    SceneObject& eye = engine.scene().Create("Main Camera");
    eye.transform.position = {0, 0, -10};
    Camera& camera = eye.AddComponent<Camera>();
    if (effect == 1) camera.effects().Get(CameraEffectKind::kGlow).SetEnabled(true);
    if (effect == 2) {
      camera.effects().Get(CameraEffectKind::kPencil).SetEnabled(true);
      camera.effects().Get(CameraEffectKind::kCellShading).SetEnabled(true);
    }

    SceneObject& sky = engine.scene().Create("Background");
    sky.transform.scale = {125.0f, 8.0f, 1.0f};
    auto& sky_renderer = sky.AddComponent<SpriteRenderer>();
    sky_renderer.sprite = "sky";
    sky_renderer.sorting_layer = "Background";

    static constexpr const char* kLayers[] = {"DepthFar", "DepthMidFar", "DepthMid", "DepthMidNear",
                                              "DepthNear"};
    for (int i = 0; i < balloons; ++i) {
      const int depth = i % 5;
      SceneObject& b = engine.scene().Create("Balloon");
      const float scale = 0.45f + 0.2f * static_cast<float>(depth);
      b.transform.position = {-2.6f + 5.2f * static_cast<float>((i * 37) % 100) / 100.0f,
                              -6.0f + 12.0f * static_cast<float>((i * 61) % 100) / 100.0f, 0};
      b.transform.scale = {scale, scale, 1.0f};
      auto& r = b.AddComponent<SpriteRenderer>();
      r.sprite = "balloon";
      r.sorting_layer = kLayers[depth];
      r.sorting_order = i;
      r.color = Color::FromBytes(static_cast<uint8_t>(80 + (i * 53) % 176),
                                 static_cast<uint8_t>(80 + (i * 97) % 176),
                                 static_cast<uint8_t>(80 + (i * 31) % 176));
      auto& rise = b.AddComponent<Rise>();
      rise.speed = 0.4f + 0.25f * static_cast<float>(depth);
      rise.phase = static_cast<float>(i);
    }
  }

  Engine engine;
  std::unique_ptr<DesktopBackend> backend;
  DemoAssets assets;
  bool open = false;
};

void BM_DesktopFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  // One scene per case, kept open: the library calls this function more than
  // once per case, and reopening the window each time measures nothing.
  static std::map<std::pair<int64_t, int64_t>, std::unique_ptr<BalloonScene>> scenes;
  auto& kept = scenes[{state.range(0), state.range(1)}];
  if (!kept)
    kept = std::make_unique<BalloonScene>(static_cast<int>(state.range(0)),
                                          static_cast<int>(state.range(1)));
  BalloonScene& scene = *kept;
  if (!scene.open) {
    state.SkipWithError("the window or its assets could not open");
    return;
  }
  for (int i = 0; i < 10; ++i)
    scene.backend->Step(scene.engine);  // uploads, warm-up
  for (auto _ : state)
    scene.backend->Step(scene.engine);
  const RenderStats& stats = scene.backend->renderer().LastStats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["world_draw_calls"] = stats.world_draw_calls;
  state.counters["effect_draw_calls"] = stats.effect_draw_calls;
  state.counters["quads"] = stats.quads;
  static constexpr const char* kLabels[] = {"no effect", "glow on", "pencil and cell shading"};
  state.SetLabel(kLabels[state.range(1)]);
}

BENCHMARK(BM_DesktopFrame)
    ->ArgsProduct({{50, 250}, {0, 1, 2}})
    ->ArgNames({"balloons", "effect"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

// The desktop's cost per drawn frame in the heaviest match state (see
// match_scene.h). Every iteration runs the whole desktop path: window events,
// the engine's frame, the scene bridge, the renderer and the swap (vsync off).
// Counters give the draw calls and quads of a frame. Runs under a display
// (xvfb-run -a).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "match_scene.h"
#include "platform/effects/camera_effects.h"
#include "platform/scene/camera.h"

namespace engine {
namespace {

void BM_MatchFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no display (run under xvfb-run -a)");
    return;
  }
  const auto effect = static_cast<CameraEffectKind>(state.range(0));
  const bool with_effect = state.range(1) != 0;
  const auto textures_per_batch = static_cast<int>(state.range(2));
  // One game for every case: the managers are single instances, so a second
  // game in the same process would not start. Each case switches its effect.
  static MatchScene scene;
  if (!scene.open) {
    state.SkipWithError("the game could not start in a window");
    return;
  }
  CameraEffects& effects = scene.engine.main_camera()->effects();
  for (int k = 0; k < kCameraEffectCount; ++k)
    effects.Get(static_cast<CameraEffectKind>(k)).SetEnabled(false);
  if (with_effect) effects.Get(effect).SetEnabled(true);
  Renderer& renderer = scene.backend->renderer();
  renderer.SetTexturesPerBatch(textures_per_batch > 0 ? textures_per_batch
                                                      : renderer.DefaultTexturesPerBatch());
  for (int i = 0; i < 10; ++i)
    scene.backend->Step(scene.engine);  // uploads, warm-up
  for (auto _ : state)
    scene.backend->Step(scene.engine);
  const RenderStats& stats = scene.backend->renderer().LastStats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["world_draw_calls"] = stats.world_draw_calls;
  state.counters["effect_draw_calls"] = stats.effect_draw_calls;
  state.counters["ui_draw_calls"] = stats.ui_draw_calls;
  state.counters["quads"] = stats.quads;
  state.counters["textures_per_batch"] = renderer.TexturesPerBatch();
  state.SetLabel(with_effect ? std::string(CameraEffectName(effect)) : std::string("no effect"));
}

// textures: how many textures one draw call may sample, 0 for the renderer's
// default; 1 is a draw call per run of one texture, for comparison.
BENCHMARK(BM_MatchFrame)
    ->Args({0, 0, 0})
    ->Args({0, 0, 1})
    ->Args({0, 0, 2})
    ->Args({0, 0, 8})
    ->Args({static_cast<int64_t>(CameraEffectKind::kGlow), 1, 0})
    ->Args({static_cast<int64_t>(CameraEffectKind::kOldTv), 1, 0})
    ->Args({static_cast<int64_t>(CameraEffectKind::kPencil), 1, 0})
    ->ArgNames({"effect", "on", "textures"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

// Frame cost of the pooled effects: the main scene with its pools filled from
// the real templates, all 50 balloon explosions and all 110 effects (broken
// hearts, broken clocks, fireworks) playing at once, replayed as they end.
// Reported per frame of 1/60 s; the budget is a small share of 16.7 ms.
#include <benchmark/benchmark.h>

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/components/game_components.h"
#include "game/pool/pool_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"

namespace {

struct EffectsScene {
  EffectsScene() {
    engine::SetLogToStandardError(false);
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    RegisterGameComponents(engine_.components());
    engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json");
    backend_.StepSeconds(engine_, 5.0f);  // pools filled, the game flow settled in its menu
    PoolManager& pool = *PoolManager::instance;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
      engine::SceneObject& b = pool.BalloonRef(i)->object();
      b.SetActive(true);
      b.transform.position = {-2.0f + 0.08f * static_cast<float>(i), -3.0f, 1200.0f};
      explosions_[i] = b.FindChild("PS_Explosion")->GetComponent<engine::ParticleSystem>();
    }
    for (int i = 0; i < PoolManager::kMaxParticleSystemsInPool; ++i) {
      engine::SceneObject* fx = pool.ParticleSystemSlot(i).object_;
      fx->transform.position = {-2.0f + 0.04f * static_cast<float>(i), 1.0f, 0.0f};
      effects_[i] = fx->GetComponent<engine::ParticleSystem>();
    }
  }

  // Replays whatever has finished, so every system stays busy.
  void KeepAllPlaying() {
    for (engine::ParticleSystem* ps : explosions_) {
      if (!ps->IsPlaying()) ps->Play();
    }
    for (engine::ParticleSystem* ps : effects_) {
      if (!ps->IsPlaying()) ps->Play();
    }
  }

  int LiveParticles() const {
    int n = 0;
    for (const engine::ParticleSystem* ps : explosions_)
      n += ps->ParticleCount();
    for (const engine::ParticleSystem* ps : effects_)
      n += ps->ParticleCount();
    return n;
  }

  engine::Engine engine_;
  engine::HeadlessBackend backend_;
  engine::ParticleSystem* explosions_[PoolManager::kMaxBalloonsInPool] = {};
  engine::ParticleSystem* effects_[PoolManager::kMaxParticleSystemsInPool] = {};
};

void BM_FrameWithAllEffectsPlaying(benchmark::State& state) {
  EffectsScene scene;
  scene.KeepAllPlaying();
  scene.backend_.Step(scene.engine_, 10);
  for (auto _ : state) {
    scene.KeepAllPlaying();
    scene.backend_.Step(scene.engine_);
  }
  state.counters["live_particles"] = scene.LiveParticles();
}
BENCHMARK(BM_FrameWithAllEffectsPlaying)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameWithPoolsFilled(benchmark::State& state) {
  EffectsScene scene;
  for (auto _ : state)
    scene.backend_.Step(scene.engine_);
}
BENCHMARK(BM_IdleFrameWithPoolsFilled)->Unit(benchmark::kMicrosecond);

}  // namespace

// The whole game's frame in its heaviest match state, and the simulator's pace.
//
// BM_HeaviestMatchFrame: the main scene in a Classic match that is playing
// (the game flow, match rules, spawner and tap input all live), with all 50
// pooled balloons launched and rising (each is moved back to the bottom
// before it can escape, so they never stop), all 110 pooled effects (broken
// hearts, broken clocks, fireworks) playing and replayed as they end, and all
// ten floating texts fading (shown again as they finish). One iteration is
// one frame of 1/60 s with its physics steps; the budget is 1 % of a 16.7 ms
// frame. Classic has no clock, and with no escapes and no taps no life is
// lost, so the match goes on for as long as the benchmark runs.
//
// BM_SimulatedMatches: whole matches played by the built-in player through
// the game flow, at full speed; items per second are matches per second. The
// scene is loaded once, outside the timing: the figure is matches, not
// set-up, as a long --simulate run sees it.
#include <benchmark/benchmark.h>

#include <array>

#include "app/simulator/hud_driver.h"
#include "app/simulator/simulator.h"
#include "game/balloon/balloon_script.h"
#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game/texts/vanishing_text.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"

namespace {

using State = GameManager::State;
using StateGame = GameManager::StateGame;

constexpr float kFrame = 1.0f / 60.0f;

struct HeaviestMatch {
  HeaviestMatch() {
    engine::SetLogToStandardError(false);
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    RegisterGameComponents(engine_.components());
    engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json");
    // Through the menu (and the mode's first tutorial) into a playing match.
    for (int i = 0; i < 60 * 60 && !Playing(); ++i) {
      hud_.Step(engine_, backend_.input());
      backend_.Step(engine_);
    }
    LevelManager& level = *LevelManager::instance;
    PoolManager& pool = *PoolManager::instance;
    // Fill the pool through the match rules, so the spawner sees its cap.
    while (pool.BalloonsInUse() < PoolManager::kMaxBalloonsInPool) {
      const int n = pool.BalloonsInUse();
      level.InstantiateBalloon(quor::BalloonType::kSpheric,
                               static_cast<quor::BalloonSize>(n % quor::kBalloonSizeCount),
                               quor::BalloonAction::kRegular, 1 + n % 4, 3, 0, nullptr);
    }
    for (int i = 0; i < PoolManager::kMaxParticleSystemsInPool; ++i) {
      engine::SceneObject* fx = pool.ParticleSystemSlot(i).object_;
      fx->transform.position = {-2.0f + 0.04f * static_cast<float>(i), 1.0f, 0.0f};
      effects_[static_cast<std::size_t>(i)] = fx->GetComponent<engine::ParticleSystem>();
    }
    for (int i = 0; i < PoolManager::kMaxVanishingTextInPool; ++i) {
      texts_[static_cast<std::size_t>(i)] =
          pool.VanishingTextSlot(i).object_->GetComponent<VanishingText>();
    }
  }

  bool Playing() const {
    const GameManager* game = GameManager::instance;
    return game && game->state() == State::kGame && game->state_game() == StateGame::kPlaying;
  }

  // Keeps every balloon rising, every effect playing and every text fading.
  void KeepBusy() {
    PoolManager& pool = *PoolManager::instance;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
      engine::Vec3& p = pool.BalloonRef(i)->object().transform.position;
      if (p.y > 2.5f) p.y = -6.0f;
    }
    for (engine::ParticleSystem* ps : effects_) {
      if (!ps->IsPlaying()) ps->Play();
    }
    for (int i = 0; i < PoolManager::kMaxVanishingTextInPool; ++i) {
      VanishingText* text = texts_[static_cast<std::size_t>(i)];
      if (text->state() == VanishingObject::State::kDisabled) {
        text->SetText(i, "spectacular", quor::VanishObjType::kMegaPoints,
                      {0.0f, -4.0f + 0.8f * static_cast<float>(i), 0.0f}, 0.5f);
      }
    }
  }

  int RisingBalloons() const {
    int n = 0;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i)
      n += PoolManager::instance->BalloonRef(i)->state() == BalloonScript::State::kMovingUp;
    return n;
  }
  int PlayingEffects() const {
    int n = 0;
    for (const engine::ParticleSystem* ps : effects_)
      n += ps->IsPlaying() ? 1 : 0;
    return n;
  }
  int FadingTexts() const {
    int n = 0;
    for (const VanishingText* t : texts_)
      n += t->state() != VanishingObject::State::kDisabled ? 1 : 0;
    return n;
  }

  engine::Engine engine_;
  engine::HeadlessBackend backend_;
  HudDriver hud_;
  std::array<engine::ParticleSystem*, PoolManager::kMaxParticleSystemsInPool> effects_{};
  std::array<VanishingText*, PoolManager::kMaxVanishingTextInPool> texts_{};
};

void BM_HeaviestMatchFrame(benchmark::State& state) {
  HeaviestMatch match;
  match.KeepBusy();
  match.backend_.Step(match.engine_, 30);  // particles and fades under way
  for (auto _ : state) {
    match.KeepBusy();
    match.backend_.Step(match.engine_);
  }
  state.counters["playing"] = match.Playing() ? 1 : 0;
  state.counters["balloons_rising"] = match.RisingBalloons();
  state.counters["effects_playing"] = match.PlayingEffects();
  state.counters["texts_fading"] = match.FadingTexts();
}
BENCHMARK(BM_HeaviestMatchFrame)->Unit(benchmark::kMicrosecond);

void BM_SimulatedMatches(benchmark::State& state) {
  engine::SetLogToStandardError(false);
  engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
  SimulatorDef def;
  def.matches = 5;
  def.mode = static_cast<quor::GameMode>(state.range(0));
  def.scene_path = BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json";
  long long matches = 0;
  Simulator simulator(def);
  if (!simulator.Load()) {
    state.SkipWithError("the main scene did not load");
    return;
  }
  for (auto _ : state) {
    simulator.Play(def.matches, def.seed, 1, [&](const MatchResult&) { ++matches; });
    def.seed += def.matches;
  }
  state.SetItemsProcessed(matches);
  state.SetLabel(std::string(quor::GameModeName(def.mode)));
}
BENCHMARK(BM_SimulatedMatches)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

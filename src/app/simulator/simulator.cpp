/*
 * Plays matches back to back in one loop that runs one headless frame per turn. Load builds the
 * engine once and keeps it, so later Play calls go on in the same scene. Before each frame the HUD
 * driver and, while a match is being played, the built-in player queue their input; after it the
 * loop looks for the end of the match and reports the result. Two flags carry a match across
 * turns: set_up from its first frame, in_match from its first played frame, both cleared when it
 * ends.
 */
#include "app/simulator/simulator.h"

#include <cstdio>

#include "app/simulator/hud_driver.h"
#include "app/simulator/sim_player.h"
#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/flow/playable_check.h"
#include "game/level/level_manager.h"
#include "game/shared/services.h"
#include "hud/manager/hud_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/device/headless_device.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene_object.h"

using State = GameManager::State;
using StateGame = GameManager::StateGame;

namespace {

std::uint32_t PlayerSeed(int match_seed) {
  // Unsigned arithmetic wraps, so negative seeds are fine too. Seed 0 gives 1, seed 1 gives
  // 2654435762.
  return static_cast<std::uint32_t>(match_seed) * 2654435761u + 1u;
}

// Effects draw their own random numbers (particle lifetimes decide when an
// exploded balloon returns to its pool, and so which slot the next one
// takes): each gets the same seed at every match set-up.
void ReseedEffects(engine::Engine& engine) {
  // Counts particle systems alone, so a seed depends on the system's place in the scene's order.
  // Raised before use, the count gives the first one 2654435761, not 0.
  std::uint32_t n = 0;
  for (const auto& object : engine.scene().objects()) {
    for (const auto& component : object->components()) {
      if (auto* ps = dynamic_cast<engine::ParticleSystem*>(component.get())) {
        ps->SetSeed(++n * 2654435761u);
      }
    }
  }
}

}  // namespace

Simulator::Simulator(SimulatorDef def) : def_(std::move(def)) {}

// Defined here, where the engine and driver types held by unique_ptr are complete; the header just
// declares them.
Simulator::~Simulator() = default;

bool Simulator::Load() {
  if (engine_) return true;
  auto engine = std::make_unique<engine::Engine>();
  if (!def_.data_folder.empty()) {
    if (auto* device = dynamic_cast<engine::HeadlessDevice*>(&engine->device()))
      device->persistent_folder = def_.data_folder;
  }
  RegisterGameComponents(engine->components());
  if (!engine->scene().LoadFile(def_.scene_path)) return false;
  if (const std::string why = MissingPlayableResource(); !why.empty()) {
    engine::LogParts("ERROR: Brimblow cannot start: ", why);
    return false;
  }
  // Stored after both checks have passed: a failed load leaves engine_ null, and the next call
  // tries again from the start.
  engine_ = std::move(engine);
  backend_ = std::make_unique<engine::HeadlessBackend>();
  hud_driver_ = std::make_unique<HudDriver>(def_.mode);
  return true;
}

bool Simulator::Run(const std::function<void(const MatchResult&)>& on_match) {
  return Play(def_.matches, def_.seed, 1, on_match);
}

bool Simulator::Play(int matches, int first_seed, int first_index,
                     const std::function<void(const MatchResult&)>& on_match) {
  if (!Load()) return false;
  engine::Engine& engine = *engine_;
  engine::HeadlessBackend& backend = *backend_;
  const float dt = 1.0f / 60.0f;
  SimPlayer player(PlayerSeed(first_seed));

  int done = 0;
  bool in_match = false;
  bool set_up = false;  // the current match's clock and player are fresh
  // A quit request also ends the loop, and Play still returns true, so on_match may run fewer than
  // `matches` times.
  while (done < matches && !engine.quit_requested()) {
    GameManager& game = *services().game();
    LevelManager& level = *services().level();
    const int seed = first_seed + done;
    // Set on every turn, so the override is in place before the frame that sets the match up. With
    // first_seed 100, the third match gets 102.
    level.SetSeedOverride(seed);
    // The frame about to run sets the match up: start it from a clean clock
    // and a player who has not played yet.
    if (!set_up && game.state() == State::kGame && game.state_game() == StateGame::kInit) {
      set_up = true;
      engine.RestartClock();
      ReseedEffects(engine);
      player = SimPlayer(PlayerSeed(seed));
    }
    hud_driver_->Step(engine, backend.input());
    // Read before the frame runs, so the player's tap is queued in time for this very frame.
    const bool playing = game.state() == State::kGame && game.state_game() == StateGame::kPlaying;
    if (playing) {
      in_match = true;
      player.Step(engine, backend.input(), dt);
    }
    backend.Step(engine);

    const bool capped = playing && level.ElapsedTime() > def_.max_match_seconds;
    if (capped) game.OnLifeLost(0);  // ends any mode's match
    // in_match lets one result through per match, however many frames the game-over state lasts.
    if (in_match && game.state() == State::kGame && game.state_game() == StateGame::kInGameOver) {
      in_match = false;
      set_up = false;
      MatchResult result;
      result.index = first_index + done;
      result.seed = seed;
      // The score bar's values when the match ends.
      const HudManager& hud = *services().hud();
      result.points = hud.LevelPoints();
      result.best_streak = hud.LevelCombosMax();
      result.balloons = level.total_balloons();
      result.phase = level.current_phase();
      result.duration = level.ElapsedTime();
      result.taps = player.taps();
      result.capped = capped;
      ++done;
      on_match(result);
    }
  }
  return true;
}

std::string Simulator::Line(const MatchResult& r) {
  // snprintf cuts a longer line at 199 characters and still ends it properly.
  char line[200];
  std::snprintf(line, sizeof line,
                "match %d (seed %d): points %d, best streak %d, balloons %d, phase %d, "
                "duration %.1f s, taps %d%s",
                r.index, r.seed, r.points, r.best_streak, r.balloons, r.phase,
                static_cast<double>(r.duration), r.taps, r.capped ? " (length limit)" : "");
  return line;
}

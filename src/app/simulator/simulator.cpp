/*
 * Runs the real engine and scene in a loop of fixed order: set the seed, let the HUD driver and
 * then the player queue their input, step one frame, and look at the state that frame left. A
 * match opens at the first frame found in kPlaying and closes at the first kInGameOver after it,
 * when its result goes to the callback. One engine and one player serve the whole run, so
 * per-match figures come from differences or from the level and the HUD.
 */
#include "app/simulator/simulator.h"

#include <cstdio>

#include "app/simulator/hud_driver.h"
#include "app/simulator/sim_player.h"
#include "audio/manager/audio_manager.h"
#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "hud/manager/hud_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"

using State = GameManager::State;
using StateGame = GameManager::StateGame;

bool Simulator::Run(const std::function<void(const MatchResult&)>& on_match) {
  engine::Engine engine;
  RegisterGameComponents(engine.components());
  if (!engine.scene().LoadFile(def_.scene_path)) return false;
  engine::HeadlessBackend backend;
  // Handed to the player alone, whose reaction delay counts down by it: 0.5 s is about 30 playing
  // frames.
  const float dt = 1.0f / 60.0f;
  HudDriver hud_driver(def_.mode);
  // The unsigned product wraps modulo 2^32 and sends neighbouring seeds far apart: seed 0 gives 1,
  // seed 1 gives 2654435762.
  SimPlayer player(static_cast<std::uint32_t>(def_.seed) * 2654435761u + 1u);

  int done = 0;
  int taps_before = 0;
  bool in_match = false;
  while (done < def_.matches && !engine.quit_requested()) {
    GameManager& game = *GameManager::instance;
    LevelManager& level = *LevelManager::instance;
    // Set ahead of each frame, so the next seed is in place before a retry can start: base seed 7
    // with two matches done gives 9.
    level.SetSeedOverride(def_.seed + done);
    hud_driver.Step(engine, backend.input());
    const bool playing = game.state() == State::kGame && game.state_game() == StateGame::kPlaying;
    if (playing) {
      if (!in_match) {
        in_match = true;
        // The player's tap count runs across matches; 40 here and 65 at the end make 25 for this
        // match.
        taps_before = player.taps();
      }
      player.Step(engine, backend.input(), dt);
    }
    backend.Step(engine);

    // Holds for this frame only, so a result is marked capped only if OnLifeLost has already
    // brought the game to kInGameOver at the check below.
    const bool capped = playing && level.ElapsedTime() > def_.max_match_seconds;
    if (capped) game.OnLifeLost(0);  // ends any mode's match
    // in_match lets a game over that lasts many frames be reported once.
    if (in_match && game.state() == State::kGame && game.state_game() == StateGame::kInGameOver) {
      in_match = false;
      MatchResult result;
      result.index = done + 1;
      result.seed = def_.seed + done;
      // The score bar's values when the match ends.
      result.points = HudManager::instance->level_points_;
      result.best_streak = HudManager::instance->level_combos_max_;
      result.balloons = level.total_balloons();
      result.phase = level.current_phase();
      result.duration = level.ElapsedTime();
      result.taps = player.taps() - taps_before;
      result.capped = capped;
      ++done;
      on_match(result);
    }
  }
  // Also reached when the engine asked to quit before all matches were done.
  return true;
}

std::string Simulator::Line(const MatchResult& r) {
  char line[200];
  std::snprintf(line, sizeof line,
                "match %d (seed %d): points %d, best streak %d, balloons %d, phase %d, "
                "duration %.1f s, taps %d%s",
                r.index, r.seed, r.points, r.best_streak, r.balloons, r.phase,
                static_cast<double>(r.duration), r.taps, r.capped ? " (length limit)" : "");
  return line;
}

// Plays whole matches without a window at full speed, through the game flow
// as a player would: main menu, (tutorial), match, results, again. One line
// per match and a summary are the balancing tool's output.
//
// Every match is played as if it were the first of a fresh run: when the
// game flow sets a match up, the game clock goes back to zero and the
// built-in player and the effects are reseeded. A match's line
// therefore depends on its seed and mode alone, so a range of seeds can be
// played in any process, in any order, and give the same lines.
#pragma once

#include <filesystem>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/shared/game_types.h"

namespace engine {
class Engine;
class HeadlessBackend;
}  // namespace engine
class HudDriver;

struct MatchResult {
  int index = 0;
  int seed = 0;
  int points = 0;
  int best_streak = 0;
  int balloons = 0;
  int phase = 0;
  float duration = 0.0f;  // seconds from the first spawn to game over
  int taps = 0;
  bool capped = false;  // stopped at the length limit
};

struct SimulatorDef {
  int matches = 1;
  quor::GameMode mode = quor::GameMode::kClassic;
  int seed = 0;
  std::string scene_path;
  float max_match_seconds = 1200.0f;
  std::filesystem::path data_folder;  // the save's folder; empty: a throw-away one
};

class Simulator {
 public:
  explicit Simulator(SimulatorDef def);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Builds the engine and loads the scene, once; false when the scene could
  // not be loaded. Play and Run call it when it has not run yet.
  bool Load();

  // Plays `matches` matches with seeds `first_seed`, `first_seed` + 1, ...;
  // their lines are numbered from `first_index`. Calls `on_match` after each.
  bool Play(int matches, int first_seed, int first_index,
            const std::function<void(const MatchResult&)>& on_match);

  // Plays the definition's matches: Play(def.matches, def.seed, 1, ...).
  bool Run(const std::function<void(const MatchResult&)>& on_match);

  static std::string Line(const MatchResult& result);

 private:
  SimulatorDef def_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::HeadlessBackend> backend_;
  std::unique_ptr<HudDriver> hud_driver_;
};

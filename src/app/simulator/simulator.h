// Plays whole matches without a window at full speed, through the game flow
// as a player would: main menu, (tutorial), match, results, again. One line
// per match and a summary are the balancing tool's output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/shared/game_types.h"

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
};

class Simulator {
 public:
  explicit Simulator(SimulatorDef def) : def_(std::move(def)) {}

  // Runs the matches; calls `on_match` after each. False when the scene
  // could not be loaded.
  bool Run(const std::function<void(const MatchResult&)>& on_match);

  static std::string Line(const MatchResult& result);

 private:
  SimulatorDef def_;
};

// Placeholder until the match rules land: inert, it only records the calls
// the game flow makes.
#pragma once

#include <string>
#include <vector>

#include "game/shared/game_types.h"
#include "platform/scene/single_instance.h"

class LevelManager : public engine::SingleInstance<LevelManager> {
 public:
  void PrepareLevel(quor::GameMode mode) {
    calls_.push_back("PrepareLevel(" + std::string(quor::GameModeName(mode)) + ")");
  }
  void StartLevel() { calls_.push_back("StartLevel"); }
  void PauseElementsInGame(bool pause) {
    calls_.push_back(pause ? "PauseElementsInGame(true)" : "PauseElementsInGame(false)");
  }
  void EndLevel() { calls_.push_back("EndLevel"); }

  std::vector<std::string> calls_;
};

// Placeholder until the tutorial lands: inert, it runs no phases; tests set
// `tutorial_finished_` to end it and read the calls it received.
#pragma once

#include <string>
#include <vector>

#include "game/shared/game_types.h"
#include "platform/scene/single_instance.h"

class Tutorial : public engine::SingleInstance<Tutorial> {
 public:
  void StartTutorial(quor::GameMode mode) {
    tutorial_finished_ = false;
    calls_.push_back("StartTutorial(" + std::string(quor::GameModeName(mode)) + ")");
  }
  void OnKeyPressed(bool back_button) {
    calls_.push_back(back_button ? "OnKeyPressed(true)" : "OnKeyPressed(false)");
  }
  bool TutorialFinished() const { return tutorial_finished_; }
  void EndTutorial() { calls_.push_back("EndTutorial"); }

  bool tutorial_finished_ = false;
  std::vector<std::string> calls_;
};

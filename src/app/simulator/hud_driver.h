// Plays the player's part in the interface for the simulator: once the main
// menu has landed it taps the chosen mode's button, and once the results
// show their buttons it taps Retry, each at the button's place on the
// screen. The HUD's own sequences run the start texts, the game-over text
// and the results count-up. The tutorial is finished at once (the simulator
// plays matches, not lessons).
#pragma once

#include "game/shared/game_types.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine

class HudDriver {
 public:
  explicit HudDriver(quor::GameMode mode = quor::GameMode::kClassic) : mode_(mode) {}

  // Call once per frame before the frame runs; taps go to `input`.
  void Step(engine::Engine& engine, engine::ScriptedInput& input);

  // What the menus have done by the time a player picks a mode: the text
  // table is built and the fonts of the theme in force are looked up (the
  // HUD paints every text with them). Needs a theme in force.
  static void PrepareInterface();

 private:
  quor::GameMode mode_;
  bool prepared_ = false;
};

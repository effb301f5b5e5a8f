// Plays the interface's part for the simulator while the HUD is a
// placeholder: it finishes the start countdown, the game-over text and the
// results panel after the times a player would see them, picks retry, and
// finishes the tutorial the first time a mode is played. This is the one
// place that raises the HUD's flags; the real HUD's sequences replace it.
#pragma once

class HudDriver {
 public:
  static constexpr float kCountdownSeconds = 3.0f;
  static constexpr float kGameOverSeconds = 2.0f;
  static constexpr float kResultsSeconds = 3.0f;

  // Call once per frame before the frame runs, with the frame's length.
  void Step(float dt);

 private:
  float in_state_ = 0.0f;
  int last_state_ = -1;
};

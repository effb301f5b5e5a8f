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

  // What the menus have done by the time a player picks a mode: the text
  // table is built and the fonts of the theme in force are looked up (the
  // HUD paints every text with them). Needs a theme in force.
  static void PrepareInterface();

 private:
  float in_state_ = 0.0f;
  int last_state_ = -1;
  bool prepared_ = false;
};

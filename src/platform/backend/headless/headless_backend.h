// The headless backend: no window, no sound, a fixed-step clock and scripted
// input. Tests and the simulator queue input for the next frame, then step.
//
//   HeadlessBackend backend;            // 1/60 s frames
//   backend.input().Tap({360, 640});    // pointer goes down next frame
//   backend.Step(engine);               // runs that frame
#pragma once

#include <cstdint>

#include "platform/engine/backend.h"
#include "platform/engine/input.h"

namespace engine {

// Input waiting for the next frame. Presses last one frame; held state
// (touch count, pointer position) stays until changed.
class ScriptedInput {
 public:
  void PressBack() { next_.back_key_down = true; }
  // The primary pointer goes down at a screen point; `over_ui` says it lands
  // on an interface element.
  void Tap(Vec2 screen, bool over_ui = false);
  // A touch goes down at a screen point (touch 0 becomes the pointer).
  void TouchDown(Vec2 screen, bool over_ui = false);
  void ReleaseTouches();
  void MovePointer(Vec2 screen) { next_.mouse_position = screen; }

  // The state for the frame about to run; clears the one-frame presses.
  InputState TakeFrame();

 private:
  InputState next_;
};

struct HeadlessDef {
  float frame_step = 1.0f / 60.0f;  // seconds per frame
  std::int64_t max_frames = 0;      // Run stops after this many frames; 0 = until quit
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessDef def = {}) : def_(def) {}

  int Run(Engine& engine) override;
  // Runs `frames` frames (fewer if the engine asks to quit).
  void Step(Engine& engine, int frames = 1);
  // Runs frames until `seconds` of clock time have passed.
  void StepSeconds(Engine& engine, float seconds);

  ScriptedInput& input() { return input_; }
  std::int64_t frames_run() const { return frames_run_; }

 private:
  HeadlessDef def_;
  ScriptedInput input_;
  std::int64_t frames_run_ = 0;
};

}  // namespace engine

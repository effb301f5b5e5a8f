/*
 * Runs the engine without a window, giving it a fixed time step and scripted input. TakeFrame
 * copies the pending state and clears only the presses, so touches and the pointer position carry
 * over. Run and StepSeconds both go through Step, which stops once the engine wants to quit.
 */
#include "platform/backend/headless/headless_backend.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace engine {

void ScriptedInput::Tap(Vec2 screen, bool over_ui) {
  next_.pointer_down = true;
  next_.mouse_position = screen;
  next_.over_ui = over_ui;
}

void ScriptedInput::TouchDown(Vec2 screen, bool over_ui) {
  if (next_.touch_count >= kMaxTouches) return;
  next_.touches[next_.touch_count++] = screen;
  if (next_.touch_count == 1) next_.pointer_down = true;
  next_.over_ui = over_ui;
}

void ScriptedInput::ReleaseTouches() {
  next_.touch_count = 0;
}

InputState ScriptedInput::TakeFrame() {
  InputState frame = next_;
  next_.back_key_down = false;
  next_.pointer_down = false;
  next_.over_ui = false;
  return frame;
}

int HeadlessBackend::Run(Engine& engine) {
  while (!engine.quit_requested() && (def_.max_frames <= 0 || frames_run_ < def_.max_frames)) {
    Step(engine);
  }
  return 0;
}

void HeadlessBackend::Step(Engine& engine, int frames) {
  for (int i = 0; i < frames && !engine.quit_requested(); ++i) {
    engine.Frame(def_.frame_step, input_.TakeFrame());
    ++frames_run_;
  }
}

void HeadlessBackend::StepSeconds(Engine& engine, float seconds) {
  // Part frames round up: 0.51 s at 1/60 s is 30.6, so 31 frames. The small subtraction keeps a
  // float result just above 30 from becoming 31.
  const int frames = static_cast<int>(std::ceil(seconds / def_.frame_step - 1.0e-4f));
  Step(engine, frames);
}

}  // namespace engine

#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/device/headless_device.h"
#include "platform/motion/motion_log.h"

namespace engine {
namespace {

Engine* g_current = nullptr;

// Float error in the frame deltas must not lose a step that is due: 1/60 s
// frames reach 0.1 s after six frames and that is five steps, not four.
constexpr double kStepTolerance = 1.0e-6;

}  // namespace

Engine::Engine(EngineDef def)
    : def_(def),
      previous_(g_current),
      screen_size_(def.screen_size),
      headless_device_(std::make_unique<HeadlessDevice>([this] { Quit(); })),
      device_(headless_device_.get()),
      scene_(std::make_unique<Scene>(*this, registry_, def.scene)) {
  time_.fixed_delta_time = def.fixed_step;
  // The built-in device speaks for the same build as the engine.
  static_cast<HeadlessDevice&>(*headless_device_).web_build = def.web_build;
  g_current = this;
  SetMotionLogSink(&Log);
}

Engine::~Engine() {
  scene_.reset();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() {
  return g_current;
}

void Engine::set_device(DeviceServices* device) {
  device_ = device != nullptr ? device : headless_device_.get();
}

void Engine::RequestQuitFromSystem() {
  if (system_quit_hook_) {
    system_quit_hook_();
  } else {
    Quit();
  }
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == application_paused_) return;
  application_paused_ = paused;
  if (application_pause_hook_) application_pause_hook_(paused);
}

void Engine::RestartClock() {
  time_.time = 0.0;
  accumulator_ = 0.0;
}

void Engine::Frame(float elapsed_seconds, const InputState& input) {
  device_->Poll();
  const float elapsed = std::max(elapsed_seconds, 0.0f);
  const float delta = std::min(elapsed, kMaxFrameDelta);
  input_.set_state(input);
  time_.real_time_since_startup += elapsed;
  time_.time += delta;
  time_.frame_count += 1;

  scene_->StartPending();

  accumulator_ += delta;
  const double step = time_.fixed_delta_time;
  int steps = 0;
  time_.in_fixed_step = true;
  time_.delta_time = time_.fixed_delta_time;
  while (accumulator_ + kStepTolerance >= step && steps < def_.max_fixed_steps_per_frame) {
    accumulator_ -= step;
    ++steps;
    ++time_.fixed_step_count;
    scene_->FixedUpdate();
  }
  // Past the cap the backlog is dropped rather than carried into a spiral.
  if (steps == def_.max_fixed_steps_per_frame) accumulator_ = std::min(accumulator_, step);
  accumulator_ = std::max(accumulator_, 0.0);
  time_.in_fixed_step = false;
  time_.delta_time = delta;

  scene_->Update();
  motion_.Tick(delta);
  if (renderer_) renderer_->Draw(*scene_, scene_->main_camera());
  scene_->FlushDestroyed();
}

}  // namespace engine

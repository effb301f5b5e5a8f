// The engine instance: scene, time, input, motion and the frame function the
// backend calls. A test fixture can create and destroy engines freely; while
// one exists it is reachable through Engine::Current(), so game code that has
// no component at hand can reach time, input and the scene.
//
// One frame (Frame):
//   1. time advances by the elapsed seconds (clamped to kMaxFrameDelta)
//   2. Start on behaviours that became active
//   3. the fixed steps the accumulated time calls for (0.02 s each, at most
//      max_fixed_steps_per_frame), each calling FixedUpdate
//   4. Update on every active behaviour
//   5. Motion::Tick: sequences, tweens, delayed calls
//   6. draw, through the renderer the backend installed (none when headless)
//   7. objects destroyed during the frame are removed
// Before step 1 the device services finish what waits on the system (Poll).
//
// The system talks to the game through two hooks the game installs (the
// engine knows no game code): the player closing the window asks the game to
// quit through its own exit path, and the application losing focus or being
// minimised lets the game pause a match.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/math.h"
#include "platform/device/device_services.h"
#include "platform/engine/input.h"
#include "platform/engine/time.h"
#include "platform/motion/motion.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/scene.h"

namespace engine {

inline constexpr float kMaxFrameDelta = 0.25f;

struct EngineDef {
  Vec2 screen_size{720.0f, 1280.0f};  // pixels; portrait
  float fixed_step = kFixedStep;
  int max_fixed_steps_per_frame = 8;
  bool web_build = false;
  SceneDef scene;
};

class SceneRenderer {
 public:
  virtual ~SceneRenderer() = default;
  virtual void Draw(const Scene& scene, const Camera* camera) = 0;
};

class Engine {
 public:
  explicit Engine(EngineDef def = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The most recently created engine that still exists, or nullptr.
  static Engine* Current();

  // Register game component types here before loading a scene.
  ComponentRegistry& components() { return registry_; }
  Scene& scene() { return *scene_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Motion& motion() { return motion_; }
  Camera* main_camera() const { return scene_->main_camera(); }

  Vec2 screen_size() const { return screen_size_; }
  void set_screen_size(Vec2 size) { screen_size_ = size; }
  bool is_web_build() const { return def_.web_build; }
  void set_renderer(SceneRenderer* renderer) { renderer_ = renderer; }

  // Runs one frame of `elapsed_seconds` with this frame's input.
  void Frame(float elapsed_seconds, const InputState& input);

  // Sets game time and the fixed steps' phase back to zero, as at start-up,
  // so that a tool replaying independent runs in one engine gives each run
  // the clock a fresh start would. Frame counts and real time go on.
  void RestartClock();

  // Asks the backend to stop after the current frame.
  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // The system asks the application to close (the window's close button).
  // With a hook installed the game answers in its own time (it saves, then
  // calls Quit); without one the engine quits at once.
  void RequestQuitFromSystem();
  void set_system_quit_hook(std::function<void()> hook) { system_quit_hook_ = std::move(hook); }
  // The application lost focus or was minimised (true), or came back (false).
  void SetApplicationPaused(bool paused);
  void set_application_pause_hook(std::function<void(bool)> hook) {
    application_pause_hook_ = std::move(hook);
  }
  bool application_paused() const { return application_paused_; }

  // Persistent folder, language, screenshot, share sheet...: a headless
  // device that records everything until a backend installs its own.
  DeviceServices& device() { return *device_; }
  // The engine does not own `device`; nullptr returns to the headless one.
  void set_device(DeviceServices* device);

 private:
  EngineDef def_;
  Engine* previous_;
  Vec2 screen_size_;
  ComponentRegistry registry_;
  Time time_;
  Input input_;
  Motion motion_;
  SceneRenderer* renderer_ = nullptr;
  double accumulator_ = 0.0;
  bool quit_requested_ = false;
  bool application_paused_ = false;
  std::function<void()> system_quit_hook_;
  std::function<void(bool)> application_pause_hook_;
  std::unique_ptr<DeviceServices> headless_device_;
  DeviceServices* device_ = nullptr;
  std::unique_ptr<Scene> scene_;  // last: destroyed first, while the rest still exists
};

}  // namespace engine

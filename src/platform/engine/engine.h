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
#pragma once

#include "platform/core/math.h"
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

class Renderer {
 public:
  virtual ~Renderer() = default;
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
  void set_renderer(Renderer* renderer) { renderer_ = renderer; }

  // Runs one frame of `elapsed_seconds` with this frame's input.
  void Frame(float elapsed_seconds, const InputState& input);

  // Asks the backend to stop after the current frame.
  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

 private:
  EngineDef def_;
  Engine* previous_;
  Vec2 screen_size_;
  ComponentRegistry registry_;
  Time time_;
  Input input_;
  Motion motion_;
  Renderer* renderer_ = nullptr;
  double accumulator_ = 0.0;
  bool quit_requested_ = false;
  std::unique_ptr<Scene> scene_;  // last: destroyed first, while the rest still exists
};

}  // namespace engine

// The desktop backend: the game in a real window. It owns the loop:
//
//   per frame: poll the window's events -> scripted input (tests) -> the
//   engine's InputState -> Engine::Frame with the real elapsed time (the
//   scene bridge draws inside it) -> a requested screenshot is written ->
//   swap (vsync).
//
// Input: the left mouse button is the primary pointer (GLFW delivers no touch
// events on X11 or Wayland; the system turns the first finger into that
// pointer), Escape and the mouse's back button are the back key. Positions
// are framebuffer pixels from the lower-left corner, and the engine's screen
// size is the framebuffer's, so the camera, the ray cast and the interface
// see one coordinate system, at the real resolution on high-density screens.
//
// The system: closing the window asks the game to quit through its own exit
// path (Engine::RequestQuitFromSystem); if the game has not quit after
// kCloseGraceSeconds the backend stops anyway. Losing focus or minimising
// tells the engine the application paused, and coming back that it resumed.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/backend/glfw/glfw_window.h"
#include "platform/device/linux/linux_device.h"
#include "platform/engine/backend.h"
#include "platform/engine/input.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_bridge.h"

namespace engine {

inline constexpr double kCloseGraceSeconds = 5.0;

struct DesktopDef {
  WindowConfig window;
  std::int64_t max_frames = 0;  // Run stops after this many frames; 0 = until quit
  // Called after the window's events are gathered and before the frame runs:
  // scripted runs inject pointer, back and close events here.
  std::function<void(GlfwWindow&, std::int64_t frame)> before_frame;
  // Called after each drawn frame.
  std::function<void(std::int64_t frame)> after_frame;
};

class DesktopBackend : public Backend {
 public:
  explicit DesktopBackend(DesktopDef def = {});
  ~DesktopBackend() override;

  // Opens the window and the renderer and installs the scene bridge and the
  // device services in the engine. False (with a log line) when there is no
  // display or no OpenGL ES 2.
  bool Open(Engine& engine);
  int Run(Engine& engine) override;
  // One frame; false once the engine asked to quit.
  bool Step(Engine& engine);

  GlfwWindow& window() { return window_; }
  Renderer& renderer() { return renderer_; }
  SceneBridge& bridge() { return bridge_; }
  LinuxDevice& device() { return *device_; }
  const InputState& last_input() const { return last_input_; }
  std::int64_t frames_run() const { return frames_run_; }

 private:
  InputState GatherInput();
  void FollowSystemEvents(Engine& engine);

  DesktopDef def_;
  GlfwWindow window_;
  Renderer renderer_;
  SceneBridge bridge_;
  std::unique_ptr<LinuxDevice> device_;
  Engine* engine_ = nullptr;
  InputState last_input_;
  std::filesystem::path screenshot_path_;
  std::chrono::steady_clock::time_point last_frame_;
  std::chrono::steady_clock::time_point close_asked_;
  bool close_forwarded_ = false;
  std::int64_t frames_run_ = 0;
};

}  // namespace engine

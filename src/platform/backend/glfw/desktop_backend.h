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
// Sound: the OpenAL Soft device becomes the engine's audio device while the
// backend lives; without one the shared headless device stays in force.
//
// The system: closing the window asks the game to quit through its own exit
// path (Engine::RequestQuitFromSystem); if the game has not quit after
// kCloseGraceSeconds the backend stops anyway. Losing focus or minimising
// tells the engine the application paused, and coming back that it resumed.
// A display connection that breaks runs DesktopDef::display_lost, then exits.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/audio/openal/openal_audio.h"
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
  // Off: the game stays silent without asking for the sound device.
  bool sound = true;
  // Where the device keeps the saves; empty: the XDG data folder.
  std::filesystem::path data_folder;
  // The connection to the display broke (X11), at any time from the moment
  // Open starts: the frame loop will not run again, so this runs once (the
  // game saves), then the process exits with code 1. No GL or window call
  // follows it, and no atexit handler or static destructor runs.
  std::function<void()> display_lost;
  // Off: losing and regaining the window's focus do not pause and resume the
  // game (scripted runs whose windows share one display with others that
  // take the focus as they open). Minimising still pauses.
  bool follow_focus = true;
};

class DesktopBackend : public Backend {
 public:
  explicit DesktopBackend(DesktopDef def = {});
  ~DesktopBackend() override;

  // Opens the window and the renderer and installs the scene bridge, the
  // device services and the sound device (OpenAL Soft) in the engine. False
  // (with a log line) when there is no display or no OpenGL ES 2. A missing
  // sound device is no failure: the game runs silent. Open before the scene
  // loads, so every audio player gets a voice of the sound device.
  bool Open(Engine& engine);
  int Run(Engine& engine) override;
  // One frame; false once the engine asked to quit.
  bool Step(Engine& engine);

  GlfwWindow& window() { return window_; }
  Renderer& renderer() { return renderer_; }
  SceneBridge& bridge() { return bridge_; }
  LinuxDevice& device() { return *device_; }
  // Whether sound reaches the system's sound device.
  bool sound_available() const { return sound_.Available(); }
  const InputState& last_input() const { return last_input_; }
  // While held, frames run with no elapsed time: the world stands still and
  // is drawn again as it is (pictures of one moment under different looks).
  void HoldTime(bool held) { time_held_ = held; }
  std::int64_t frames_run() const { return frames_run_; }

 private:
  InputState GatherInput();
  void FollowSystemEvents(Engine& engine);

  DesktopDef def_;
  GlfwWindow window_;
  Renderer renderer_;
  SceneBridge bridge_;
  std::unique_ptr<LinuxDevice> device_;
  OpenAlAudioDevice sound_;
  Engine* engine_ = nullptr;
  InputState last_input_;
  std::filesystem::path screenshot_path_;
  std::chrono::steady_clock::time_point last_frame_;
  std::chrono::steady_clock::time_point close_asked_;
  bool close_forwarded_ = false;
  bool time_held_ = false;
  std::int64_t frames_run_ = 0;
};

}  // namespace engine

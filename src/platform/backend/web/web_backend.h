// The web-browser backend: the game in the page's canvas. The browser owns
// the loop: Run hands Step to its animation frames and returns at once.
//
//   per frame: the canvas's size -> its gathered events -> the engine's
//   InputState -> Engine::Frame with the real elapsed time (the scene bridge
//   draws inside it) -> a requested screenshot is written to the persistent
//   folder. The browser presents the drawing buffer itself.
//
// Sound: Emscripten's OpenAL (over Web Audio) is the engine's audio device;
// browsers start it silent until the player first touches the page.
//
// The page: hiding it tells the engine the application paused, showing it
// again that it resumed. A lost WebGL context pauses the game too, and no
// frame runs until the browser gives the context back; then a new renderer
// and scene bridge upload every texture and font again from the loaded
// resources, and the game goes on where it was (a match stays paused). When the game quits, the
// page stays (a page cannot close itself): the loop stops, the persistent folder is written back to
// the browser's store and the page's `Module.onGameQuit` hears of it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/audio/openal/openal_audio.h"
#include "platform/backend/web/web_canvas.h"
#include "platform/device/web/web_device.h"
#include "platform/engine/backend.h"
#include "platform/engine/input.h"
#include "platform/render/renderer.h"
#include "platform/render/scene_bridge.h"

namespace engine {

struct WebDef {
  std::string canvas = "#canvas";
  // Called before each frame; while it returns false the frame is skipped
  // (the start-up waits on the browser's store this way).
  std::function<bool(Engine&)> ready;
};

class WebBackend : public Backend {
 public:
  explicit WebBackend(WebDef def = {});
  ~WebBackend() override;

  // Opens the WebGL context and the renderer and installs the scene bridge,
  // the device services and the sound device in the engine. False (with a
  // log line) without WebGL. Open before the scene loads.
  bool Open(Engine& engine);
  // Starts the browser's loop; returns 0 at once (the frames go on after
  // main returns).
  int Run(Engine& engine) override;
  // One frame; false once the engine asked to quit.
  bool Step(Engine& engine);

  std::int64_t frames_run() const { return frames_run_; }

 private:
  static void Frame(void* backend);
  void Stop();
  // A renderer and scene bridge for the current context, in the engine.
  bool StartRenderer(Engine& engine);

  WebDef def_;
  WebCanvas canvas_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneBridge> bridge_;
  std::unique_ptr<WebDevice> device_;
  OpenAlAudioDevice sound_;
  Engine* engine_ = nullptr;
  std::filesystem::path screenshot_path_;
  double last_frame_ms_ = 0.0;
  std::int64_t frames_run_ = 0;
  bool stopped_ = false;
  bool context_lost_ = false;
};

}  // namespace engine

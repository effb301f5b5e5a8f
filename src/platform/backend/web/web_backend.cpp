/*
 * Ties the browser's animation frames to the engine. Open brings up the canvas, renderer and sound
 * and gives the engine raw pointers to objects this backend owns. Run then registers the static
 * Frame, which gets the object back from its argument and calls Step. Step turns gathered events
 * into input, runs the engine and saves a requested screenshot. A quit request leads to Stop,
 * after which stopped_ makes further Steps return at once.
 */
#include "platform/backend/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/png_writer.h"

namespace engine {

WebBackend::WebBackend(WebDef def)
    : def_(std::move(def)), canvas_(def_.canvas), bridge_(renderer_) {}

WebBackend::~WebBackend() {
  // The engine holds plain pointers to bridge_ and device_, which die with this object, so they
  // are withdrawn first.
  if (engine_ != nullptr) {
    engine_->set_renderer(nullptr);
    engine_->set_device(nullptr);
  }
  if (&AudioDevice::Current() == &sound_) AudioDevice::SetCurrent(nullptr);
}

bool WebBackend::Open(Engine& engine) {
  if (!canvas_.Open()) return false;
  if (!renderer_.Init()) return false;
  WebDeviceDef device;
  // Only notes the path and asks the renderer; Step writes the file once the pixels can be taken.
  device.capture_next_frame = [this](const std::filesystem::path& path) {
    screenshot_path_ = path;
    renderer_.RequestScreenshot();
  };
  device.quit = [&engine] { engine.Quit(); };
  device_ = std::make_unique<WebDevice>(std::move(device));
  engine_ = &engine;
  engine.set_renderer(&bridge_);
  engine.set_device(device_.get());
  if (sound_.Open()) AudioDevice::SetCurrent(&sound_);
  LogParts("Web: ", canvas_.Width(), "x", canvas_.Height(), " pixels, ",
           renderer_.GlRendererName());
  return true;
}

void WebBackend::Frame(void* backend) {
  auto* self = static_cast<WebBackend*>(backend);
  if (self->engine_ != nullptr) self->Step(*self->engine_);
}

int WebBackend::Run(Engine& engine) {
  if (!canvas_.IsOpen() && !Open(engine)) return 1;
  last_frame_ms_ = emscripten_get_now();
  // 0 frames per second: the browser's own animation frames.
  emscripten_set_main_loop_arg(&WebBackend::Frame, this, 0, EM_FALSE);
  return 0;
}

void WebBackend::Stop() {
  stopped_ = true;
  emscripten_cancel_main_loop();
  FlushPersistent();
  Log("Web: the game has quit; a page cannot close itself, so it stays open");
  EM_ASM({
    if (Module.onGameQuit) Module.onGameQuit();
  });
}

bool WebBackend::Step(Engine& engine) {
  if (stopped_) return false;
  const double now = emscripten_get_now();
  const float elapsed = static_cast<float>((now - last_frame_ms_) / 1000.0);
  // Moves on even while ready holds the game back, so a three-second wait does not reach the
  // engine as one three-second step.
  last_frame_ms_ = now;
  if (def_.ready && !def_.ready(engine)) return true;
  if (engine.quit_requested()) {
    Stop();
    return false;
  }

  canvas_.UpdateSize();
  const CanvasEvents events = canvas_.TakeEvents();
  // With both flags set since the last frame, the engine hears the pause first and ends up
  // running.
  if (events.hidden) engine.SetApplicationPaused(true);
  if (events.shown) engine.SetApplicationPaused(false);
  InputState input;
  input.back_key_down = events.back_pressed;
  input.pointer_down = events.pointer_down;
  input.pointer_held = events.pointer_held;
  input.mouse_position = events.pointer_position;
  input.touch_count = events.touch_count;
  input.touches = events.touches;

  if (canvas_.Width() > 0 && canvas_.Height() > 0) {
    engine.set_screen_size(
        {static_cast<float>(canvas_.Width()), static_cast<float>(canvas_.Height())});
    bridge_.set_framebuffer_size(canvas_.Width(), canvas_.Height());
  }
  engine.Frame(elapsed, input);

  PixelImage shot;
  if (renderer_.TakeScreenshot(shot) && !screenshot_path_.empty()) {
    if (WritePng(screenshot_path_.string(), shot)) {
      LogParts("Screenshot: ", screenshot_path_.string());
      FlushPersistent();
    }
    // Cleared after a failed write too, so one request means one attempt.
    screenshot_path_.clear();
  }
  ++frames_run_;
  if (engine.quit_requested()) {
    Stop();
    return false;
  }
  return true;
}

}  // namespace engine

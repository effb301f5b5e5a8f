/*
 * Runs the game from the browser's animation frames. Run opens the canvas if needed and registers
 * Frame, which calls Step with the engine remembered by Open. Step takes the canvas's gathered
 * events, passes on pauses, handles a lost or restored WebGL context, and then runs one engine
 * frame followed by sound and any requested screenshot. Stop ends the loop for good once the
 * engine wants to quit.
 */
#include "platform/backend/web/web_backend.h"

#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/png_writer.h"

namespace engine {

// The canvas reads def_.canvas, not the moved-from parameter; this relies on def_ being declared
// before canvas_.
WebBackend::WebBackend(WebDef def) : def_(std::move(def)), canvas_(def_.canvas) {}

// The engine holds plain pointers to the bridge and the device, so they are withdrawn before the
// members die. The audio device is reset only if it is still this one.
WebBackend::~WebBackend() {
  if (engine_ != nullptr) {
    engine_->set_renderer(nullptr);
    engine_->set_device(nullptr);
  }
  if (&AudioDevice::Current() == &sound_) AudioDevice::SetCurrent(nullptr);
}

// Used by Open and again after a restored context. The engine lets go of the bridge first, then
// the bridge goes before the renderer it refers to. On failure the engine is left without a
// renderer.
bool WebBackend::StartRenderer(Engine& engine) {
  engine.set_renderer(nullptr);
  bridge_.reset();
  renderer_.reset();
  // Deleting a name of a lost context is refused with an error flag: start clean.
  while (glGetError() != GL_NO_ERROR) {
  }
  renderer_ = std::make_unique<Renderer>();
  if (!renderer_->Init()) return false;
  bridge_ = std::make_unique<SceneBridge>(*renderer_);
  engine.set_renderer(bridge_.get());
  return true;
}

bool WebBackend::Open(Engine& engine) {
  if (!canvas_.Open()) return false;
  if (!StartRenderer(engine)) return false;
  WebDeviceDef device;
  // This only notes the path and asks for the picture; Step writes it after the frame is drawn.
  // The renderer is looked up through this at call time, so a request also reaches one created
  // after a context loss.
  device.capture_next_frame = [this](const std::filesystem::path& path) {
    screenshot_path_ = path;
    renderer_->RequestScreenshot();
  };
  device.quit = [&engine] { engine.Quit(); };
  device_ = std::make_unique<WebDevice>(std::move(device));
  // The destructor uses this pointer, so the engine has to outlive the backend.
  engine_ = &engine;
  engine.set_device(device_.get());
  if (sound_.Open()) AudioDevice::SetCurrent(&sound_);
  LogParts("Web: ", canvas_.Width(), "x", canvas_.Height(), " pixels, ",
           renderer_->GlRendererName());
  return true;
}

void WebBackend::Frame(void* backend) {
  auto* self = static_cast<WebBackend*>(backend);
  if (self->engine_ != nullptr) self->Step(*self->engine_);
}

int WebBackend::Run(Engine& engine) {
  if (!canvas_.IsOpen() && !Open(engine)) return 1;
  // Without this the first frame's elapsed time would be counted from zero on the browser's clock.
  last_frame_ms_ = emscripten_get_now();
  // 0 frames per second: the browser's own animation frames.
  emscripten_set_main_loop_arg(&WebBackend::Frame, this, 0, EM_FALSE);
  // The browser keeps this object's address and calls Frame after Run has returned, so backend and
  // engine must not be locals that end with main.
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
  // Advanced even when the frame is then skipped, so time spent waiting for ready or for the
  // context does not arrive as one huge step.
  last_frame_ms_ = now;
  if (def_.ready && !def_.ready(engine)) return true;
  if (engine.quit_requested()) {
    Stop();
    return false;
  }

  canvas_.UpdateSize();
  const CanvasEvents events = canvas_.TakeEvents();
  // Hidden is handled before shown: if both were gathered between two frames, the engine ends up
  // resumed.
  if (events.hidden) engine.SetApplicationPaused(true);
  if (events.shown) engine.SetApplicationPaused(false);
  // context_lost_ makes the pause and the log line happen once per loss.
  if (!context_lost_ && (events.context_lost || canvas_.ContextLost())) {
    context_lost_ = true;
    engine.SetApplicationPaused(true);
    Log("Web: the WebGL context was lost; the game waits for it");
  }
  if (events.context_restored && context_lost_) {
    // The old context's objects are gone: the GL library forgets them (so
    // the old renderer's deletions are no-ops) and enables the browser's
    // extensions on the new one.
    EM_ASM({
      for (const table of[GL.buffers, GL.textures, GL.framebuffers, GL.renderbuffers, GL.programs,
                          GL.shaders]) {
        if (table) table.fill(null);
      }
      if (GL.currentContext) {
        // GL.initExtensions returns early for a context marked as done, so the mark is cleared
        // first.
        GL.currentContext.initExtensionsDone = false;
        GL.initExtensions(GL.currentContext);
      }
    });
    if (StartRenderer(engine)) {
      context_lost_ = false;
      engine.SetApplicationPaused(false);
      Log("Web: the WebGL context is back; textures and fonts are uploaded again");
    } else {
      Log("ERROR: Web: the renderer could not start again on the restored WebGL context");
    }
  }
  // The events were already taken, so presses made during the wait are dropped.
  if (context_lost_) return true;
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
    bridge_->set_framebuffer_size(canvas_.Width(), canvas_.Height());
  }
  engine.Frame(elapsed, input);
  sound_.Update();  // music streams: refill what played this frame

  PixelImage shot;
  if (renderer_->TakeScreenshot(shot) && !screenshot_path_.empty()) {
    if (WritePng(screenshot_path_.string(), shot)) {
      LogParts("Screenshot: ", screenshot_path_.string());
      FlushPersistent();
    }
    // Cleared even if writing failed, so a failed screenshot is not tried again.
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

#include "platform/backend/glfw/desktop_backend.h"

#include <dlfcn.h>
#include <signal.h>

#include <cstdlib>
#include <thread>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/png_writer.h"

namespace engine {
namespace {

std::function<void()> g_display_lost;

// Xlib calls this when the display's connection breaks, then ends the
// process itself; nothing of the window may be touched any more.
int OnDisplayLost(void* /*display*/) {
  Log("Desktop: the connection to the display was lost; saving and stopping");
  if (g_display_lost) g_display_lost();
  std::_Exit(1);
}

// GLFW reaches X11 through libX11, loaded with GLFW itself or at the latest
// when a window opens on X11; it is looked up there so the build needs no X11
// headers. False when libX11 is not loaded (yet): on Wayland there is nothing
// to do.
bool ListenForDisplayLoss() {
  void* x11 = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (x11 == nullptr) return false;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto set = reinterpret_cast<SetHandler>(::dlsym(x11, "XSetIOErrorHandler"));
  if (set != nullptr) set(OnDisplayLost);
  ::dlclose(x11);
  return set != nullptr;
}

// A write to a display whose server has gone raises SIGPIPE, and its default
// action ends the process at once: no save, no line. Ignored, the write fails
// instead, and Xlib reports the broken connection through the handler above.
// A handler someone else installed stays.
void IgnoreBrokenPipes() {
  struct sigaction current = {};
  if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    ::signal(SIGPIPE, SIG_IGN);
  }
}

}  // namespace

DesktopBackend::DesktopBackend(DesktopDef def) : def_(std::move(def)), bridge_(renderer_) {}

DesktopBackend::~DesktopBackend() {
  // engine_ is set only once Open has got past the window and the renderer. The engine must
  // outlive this backend, because it is called here.
  if (engine_ != nullptr) {
    engine_->set_renderer(nullptr);
    engine_->set_device(nullptr);
  }
  // If another audio device has been made current since Open, it stays in force.
  if (&AudioDevice::Current() == &sound_) AudioDevice::SetCurrent(nullptr);
}

bool DesktopBackend::Open(Engine& engine) {
  // Before the window connects: a display lost while the window and its
  // context are made takes the same path (Xlib's own handler would exit()
  // through the atexit handlers while worker threads still run).
  g_display_lost = def_.display_lost;
  IgnoreBrokenPipes();
  const bool listening = ListenForDisplayLoss();
  // The sound system is asked for its device while the window opens.
  if (def_.sound) sound_.StartOpening();
  if (!window_.Open(def_.window)) return false;
  if (!listening) ListenForDisplayLoss();
  if (!renderer_.Init()) {
    window_.Close();
    return false;
  }
  LinuxDeviceDef device;
  device.data_folder = def_.data_folder;
  device.capture_next_frame = [this](const std::filesystem::path& path) {
    screenshot_path_ = path;
    renderer_.RequestScreenshot();
  };
  device.set_clipboard = [this](const std::string& text) { window_.SetClipboardText(text); };
  device.quit = [&engine] { engine.Quit(); };
  device_ = std::make_unique<LinuxDevice>(std::move(device));
  engine_ = &engine;
  engine.set_renderer(&bridge_);
  engine.set_device(device_.get());
  if (def_.sound && sound_.Open()) AudioDevice::SetCurrent(&sound_);
  LogParts("Desktop: ", window_.FramebufferWidth(), "x", window_.FramebufferHeight(), " pixels, ",
           renderer_.GlRendererName());
  last_frame_ = std::chrono::steady_clock::now();
  return true;
}

InputState DesktopBackend::GatherInput() {
  const WindowEvents& events = window_.Events();
  InputState input;
  input.back_key_down = events.back_pressed;
  input.pointer_down = events.pointer_down;
  input.pointer_held = events.pointer_held;  // lets a held mouse button drag a scroll view
  input.mouse_position = events.pointer_position;
  // The mouse is no touch: the touch list stays empty, so the pointer is the
  // mouse's position.
  input.touch_count = 0;
  return input;
}

void DesktopBackend::FollowSystemEvents(Engine& engine) {
  const WindowEvents& events = window_.Events();
  const auto now = std::chrono::steady_clock::now();
  // close_requested stays set from poll to poll, so close_forwarded_ makes sure the game is asked
  // once. Later frames fall through to the grace check, which forces the quit when more than 5
  // seconds have passed.
  if (events.close_requested && !close_forwarded_) {
    close_forwarded_ = true;
    close_asked_ = now;
    Log("Desktop: the window was closed");
    engine.RequestQuitFromSystem();
  } else if (close_forwarded_ &&
             std::chrono::duration<double>(now - close_asked_).count() > kCloseGraceSeconds) {
    Log("WARNING: the game did not quit after the window closed; stopping");
    engine.Quit();
  }
  if ((def_.follow_focus && events.focus_lost) || events.iconified)
    engine.SetApplicationPaused(true);
  if ((def_.follow_focus && events.focus_gained) || events.restored)
    engine.SetApplicationPaused(false);
}

bool DesktopBackend::Step(Engine& engine) {
  if (engine.quit_requested()) return false;
  window_.PollEvents();
  if (def_.before_frame) def_.before_frame(window_, frames_run_);
  FollowSystemEvents(engine);
  last_input_ = GatherInput();

  const int width = window_.FramebufferWidth(), height = window_.FramebufferHeight();
  if (width > 0 && height > 0) {
    engine.set_screen_size({static_cast<float>(width), static_cast<float>(height)});
    bridge_.set_framebuffer_size(width, height);
  }
  const auto now = std::chrono::steady_clock::now();
  const float elapsed = std::chrono::duration<float>(now - last_frame_).count();
  last_frame_ = now;
  engine.Frame(time_held_ ? 0.0f : elapsed, last_input_);
  sound_.Update();  // music streams: refill what played this frame

  PixelImage shot;
  if (renderer_.TakeScreenshot(shot) && !screenshot_path_.empty()) {
    if (WritePng(screenshot_path_.string(), shot)) {
      LogParts("Screenshot: ", screenshot_path_.string());
    }
    screenshot_path_.clear();
  }
  window_.SwapBuffers();
  ++frames_run_;
  if (def_.after_frame) def_.after_frame(frames_run_);
  // A minimised window shows nothing and may not wait for vsync: do not spin.
  if (engine.application_paused() && (width <= 0 || height <= 0)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return !engine.quit_requested();
}

int DesktopBackend::Run(Engine& engine) {
  if (!window_.IsOpen() && !Open(engine)) return 1;
  // Frames already run through direct Step calls count too: with a limit of 100 and 30 frames
  // stepped before, Run adds 70.
  while (def_.max_frames <= 0 || frames_run_ < def_.max_frames) {
    if (!Step(engine)) break;
  }
  return 0;
}

}  // namespace engine

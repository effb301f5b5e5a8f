/*
 * Wraps one GLFW window with an OpenGL ES 2 context and turns GLFW's callbacks into a record of
 * events for the current frame. Open stores the object's address in the window, and the static
 * callbacks fetch it again to write into that object's events_. PollEvents first drops the
 * previous frame's one-frame flags and then lets GLFW deliver new ones, so injected input has to
 * come after it and before the frame reads Events. A count shared by the open windows decides when
 * the GLFW library is started and shut down.
 */
#include "platform/backend/glfw/glfw_window.h"

#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

#include <cstdio>

namespace engine {
namespace {

// GLFW's start and shutdown act on the whole process, so the first window starts the library and
// closing the last one ends it.
int g_open_windows = 0;

void OnGlfwError(int code, const char* description) {
  std::fprintf(stderr, "WARNING: window system: %s (0x%x)\n", description, code);
}

// The error callback goes in before glfwInit, which GLFW permits, so the reason for a failed start
// is printed too.
bool InitGlfw() {
  if (g_open_windows > 0) return true;
  glfwSetErrorCallback(OnGlfwError);
  return glfwInit() == GLFW_TRUE;
}

GLFWwindow* TryCreate(const WindowConfig& config, int creation_api) {
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, creation_api);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_VISIBLE, config.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
  // No alpha, depth or stencil bits are requested, so drawing straight to the window must not
  // count on a depth or stencil test.
  glfwWindowHint(GLFW_ALPHA_BITS, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 0);
  glfwWindowHint(GLFW_STENCIL_BITS, 0);
  return glfwCreateWindow(config.width, config.height, config.title.c_str(), nullptr, nullptr);
}

}  // namespace

GlfwWindow::~GlfwWindow() {
  Close();
}

bool GlfwWindow::Open(const WindowConfig& config) {
  if (window_ != nullptr) return true;
  if (!InitGlfw()) {
    std::fprintf(stderr, "WARNING: no display: the window cannot open\n");
    return false;
  }
  // The system's own context API first (GLX on X11), then EGL. Mesa's EGL
  // opens sooner, but its X11 swaps go straight through xcb, where a display
  // connection that breaks is never reported: the game would hang there
  // instead of saving and stopping.
  window_ = TryCreate(config, GLFW_NATIVE_CONTEXT_API);
  if (window_ == nullptr) window_ = TryCreate(config, GLFW_EGL_CONTEXT_API);
  if (window_ == nullptr) {
    std::fprintf(stderr, "WARNING: no OpenGL ES 2 context: the window cannot open\n");
    // With no other window open, the library goes down again after the failure. With one open it
    // must stay up, because glfwTerminate destroys the remaining windows.
    if (g_open_windows == 0) glfwTerminate();
    return false;
  }
  // Counted only once creation has succeeded, so each increment pairs with the one decrement in
  // Close.
  ++g_open_windows;
  // From reads this pointer in the callbacks, so it is set before they are registered. GLFW keeps
  // the raw address, so the object must not move while the window is open.
  glfwSetWindowUserPointer(window_, this);
  glfwSetMouseButtonCallback(window_, OnMouseButton);
  glfwSetCursorPosCallback(window_, OnCursor);
  glfwSetKeyCallback(window_, OnKey);
  glfwSetWindowCloseCallback(window_, OnClose);
  glfwSetWindowFocusCallback(window_, OnFocus);
  glfwSetWindowIconifyCallback(window_, OnIconify);
  glfwSetFramebufferSizeCallback(window_, OnFramebufferSize);
  glfwSetWindowSizeCallback(window_, OnWindowSize);
  // glfwSwapInterval acts on the current context, so this call has to come before it.
  glfwMakeContextCurrent(window_);
  vsync_ = config.vsync;
  glfwSwapInterval(vsync_ ? 1 : 0);
  glfwGetWindowPos(window_, &windowed_x_, &windowed_y_);
  windowed_w_ = config.width;
  windowed_h_ = config.height;
  UpdateSizes();
  // PollEvents carries a close request and a held pointer over, so a window opened again after
  // Close needs this full reset.
  events_ = {};
  if (config.fullscreen) SetFullscreen(true);
  return true;
}

// A repeated call, such as the destructor's after an explicit Close, ends at the null check, so a
// window is counted down once.
void GlfwWindow::Close() {
  if (window_ == nullptr) return;
  glfwDestroyWindow(window_);
  window_ = nullptr;
  if (--g_open_windows == 0) glfwTerminate();
}

// State that outlasts a frame is saved around the reset. A press sets pointer_down and
// pointer_held; if nothing happens before the next poll, pointer_down is false again while
// pointer_held stays true and touch_count stays 1.
void GlfwWindow::PollEvents() {
  const bool closed = events_.close_requested;
  const bool held = events_.pointer_held;
  const Vec2 position = events_.pointer_position;
  events_ = {};
  events_.close_requested = closed;
  events_.pointer_held = held;
  events_.pointer_position = position;
  if (window_ != nullptr) glfwPollEvents();
  // A click that begins and ends within one poll leaves pointer_held false, yet pointer_down makes
  // the count 1 for that frame.
  events_.touch_count = events_.pointer_held || events_.pointer_down ? 1 : 0;
}

void GlfwWindow::SwapBuffers() {
  if (window_ != nullptr) glfwSwapBuffers(window_);
}

// Taken from the widths alone: 1080 framebuffer pixels over 540 screen coordinates give 2. Without
// a known window width the answer is 1.
float GlfwWindow::ContentScale() const {
  return win_width_ > 0 ? static_cast<float>(fb_width_) / static_cast<float>(win_width_) : 1.0f;
}

void GlfwWindow::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr || fullscreen == fullscreen_) return;
  if (fullscreen) {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) return;
    // The windowed place and size are read before the switch, because afterwards GLFW would report
    // the full-screen ones. The way back restores these four values.
    glfwGetWindowPos(window_, &windowed_x_, &windowed_y_);
    glfwGetWindowSize(window_, &windowed_w_, &windowed_h_);
    glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
  } else {
    glfwSetWindowMonitor(window_, nullptr, windowed_x_, windowed_y_, windowed_w_, windowed_h_, 0);
  }
  fullscreen_ = fullscreen;
  glfwSwapInterval(vsync_ ? 1 : 0);
  UpdateSizes();
  events_.resized = true;
}

// Only a change of button state reaches PointerButton, so repeated calls with down = true act as a
// drag and raise pointer_down once. The touch count is worked out again because PollEvents did so
// before this input came.
void GlfwWindow::InjectPointer(Vec2 position, bool down) {
  events_.pointer_position = position;
  if (down != events_.pointer_held) PointerButton(down);
  events_.touch_count = events_.pointer_held || events_.pointer_down ? 1 : 0;
}

void GlfwWindow::SetClipboardText(const std::string& text) {
  if (window_ != nullptr) glfwSetClipboardString(window_, text.c_str());
}

void GlfwWindow::InjectBack() {
  events_.back_pressed = true;
}

GlfwWindow* GlfwWindow::From(GLFWwindow* w) {
  return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
}

// Flags are only added here, so a press and release within one poll leave both pointer_down and
// pointer_up set, while pointer_held shows the latest state.
void GlfwWindow::PointerButton(bool down) {
  if (down) {
    events_.pointer_down = true;
    events_.pointer_held = true;
  } else {
    events_.pointer_up = true;
    events_.pointer_held = false;
  }
}

void GlfwWindow::OnMouseButton(GLFWwindow* w, int button, int action, int) {
  GlfwWindow* self = From(w);
  if (button == GLFW_MOUSE_BUTTON_LEFT && action != GLFW_REPEAT) {
    self->PointerButton(action == GLFW_PRESS);
  } else if (button == GLFW_MOUSE_BUTTON_4 && action == GLFW_PRESS) {
    self->events_.back_pressed = true;  // the mouse's "back" side button
  }
}

void GlfwWindow::OnCursor(GLFWwindow* w, double x, double y) {
  GlfwWindow* self = From(w);
  // Screen coordinates from the top-left to framebuffer pixels from the bottom-left.
  const float sx = self->win_width_ > 0
                       ? static_cast<float>(self->fb_width_) / static_cast<float>(self->win_width_)
                       : 1.0f;
  const float sy = self->win_height_ > 0 ? static_cast<float>(self->fb_height_) /
                                               static_cast<float>(self->win_height_)
                                         : 1.0f;
  // With a 540 x 960 window on a 1080 x 1920 framebuffer, the cursor at (100, 200) becomes (200,
  // 1920 - 400) = (200, 1520).
  self->events_.pointer_position = {
      static_cast<float>(x) * sx,
      static_cast<float>(self->fb_height_) - static_cast<float>(y) * sy};
}

void GlfwWindow::OnKey(GLFWwindow* w, int key, int, int action, int mods) {
  // Key repeats end here, so holding F11 switches full screen once instead of flickering.
  if (action != GLFW_PRESS) return;
  GlfwWindow* self = From(w);
  if (key == GLFW_KEY_ESCAPE) {
    self->events_.back_pressed = true;
  } else if (key == GLFW_KEY_F11 || (key == GLFW_KEY_ENTER && (mods & GLFW_MOD_ALT) != 0)) {
    self->SetFullscreen(!self->fullscreen_);
  }
}

void GlfwWindow::OnClose(GLFWwindow* w) {
  // The game decides when to quit (it saves first), so the window stays open.
  glfwSetWindowShouldClose(w, GLFW_FALSE);
  From(w)->events_.close_requested = true;
}

void GlfwWindow::OnFocus(GLFWwindow* w, int focused) {
  (focused == GLFW_TRUE ? From(w)->events_.focus_gained : From(w)->events_.focus_lost) = true;
}

void GlfwWindow::OnIconify(GLFWwindow* w, int iconified) {
  (iconified == GLFW_TRUE ? From(w)->events_.iconified : From(w)->events_.restored) = true;
}

// The sizes passed in are ignored: UpdateSizes reads framebuffer and window size together, as
// OnCursor needs both for its scale.
void GlfwWindow::OnFramebufferSize(GLFWwindow* w, int, int) {
  From(w)->UpdateSizes();
  From(w)->events_.resized = true;
}

// Refreshes the cursor scale without raising resized, which stands for the framebuffer.
void GlfwWindow::OnWindowSize(GLFWwindow* w, int, int) {
  From(w)->UpdateSizes();
}

void GlfwWindow::UpdateSizes() {
  glfwGetFramebufferSize(window_, &fb_width_, &fb_height_);
  glfwGetWindowSize(window_, &win_width_, &win_height_);
}

}  // namespace engine

// The desktop window. A portrait window (540 x 960 by default, resizable) with
// an OpenGL ES 2 context, vsync, and full screen on F11 or Alt+Enter.
//
// Input arrives as plain per-frame events in WindowEvents:
//  - the left mouse button is the primary pointer (touch screens reach us as
//    that pointer: GLFW has no touch events on X11 or Wayland, the system
//    turns the first finger into the mouse);
//  - Escape and the mouse's back button are the back key;
//  - closing, losing focus and minimising are reported once when they happen.
// Pointer positions are in framebuffer pixels from the lower-left corner, the
// convention of the renderer's views, so high-density screens need no scaling.
#pragma once

#include <string>

#include "platform/core/math.h"

struct GLFWwindow;

namespace engine {

struct WindowEvents {
  // The primary pointer.
  bool pointer_down = false;  // went down this frame
  bool pointer_up = false;    // went up this frame
  bool pointer_held = false;  // is down now
  Vec2 pointer_position;      // framebuffer pixels, origin lower-left
  int touch_count = 0;        // 1 while the pointer is held

  bool back_pressed = false;  // Escape or the mouse's back button, this frame

  bool close_requested = false;  // the player closed the window (stays set)
  bool focus_lost = false;       // this frame
  bool focus_gained = false;     // this frame
  bool iconified = false;        // minimised this frame
  bool restored = false;         // back from minimised this frame
  bool resized = false;          // framebuffer size changed this frame
};

struct WindowConfig {
  int width = 540;  // screen coordinates
  int height = 960;
  std::string title = "Brimblow";
  bool visible = true;
  bool vsync = true;
  bool fullscreen = false;
};

class GlfwWindow {
 public:
  GlfwWindow() = default;
  ~GlfwWindow();
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  // Opens the window and makes its context current. False (with a log line)
  // when there is no display or no OpenGL ES 2.
  bool Open(const WindowConfig& config = {});
  bool IsOpen() const { return window_ != nullptr; }
  void Close();

  // Clears last frame's events and gathers the new ones.
  void PollEvents();
  void SwapBuffers();
  const WindowEvents& Events() const { return events_; }

  int FramebufferWidth() const { return fb_width_; }
  int FramebufferHeight() const { return fb_height_; }
  int WindowWidth() const { return win_width_; }
  int WindowHeight() const { return win_height_; }
  // Framebuffer pixels per screen coordinate (2 on a typical high-density screen).
  float ContentScale() const;

  // The system clipboard (the desktop's share sheet puts its text there).
  void SetClipboardText(const std::string& text);

  bool IsFullscreen() const { return fullscreen_; }
  void SetFullscreen(bool fullscreen);

  // Feed input through the same path as the system's events, for scripted
  // runs. Positions are in framebuffer pixels from the lower-left corner.
  void InjectPointer(Vec2 position, bool down);
  void InjectBack();
  // As if the player pressed the window's close button.
  void InjectClose() { events_.close_requested = true; }
  // As if the window lost (false) or regained (true) the keyboard focus.
  void InjectFocus(bool focused) { (focused ? events_.focus_gained : events_.focus_lost) = true; }

 private:
  static GlfwWindow* From(GLFWwindow* w);
  static void OnMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void OnCursor(GLFWwindow* w, double x, double y);
  static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void OnClose(GLFWwindow* w);
  static void OnFocus(GLFWwindow* w, int focused);
  static void OnIconify(GLFWwindow* w, int iconified);
  static void OnFramebufferSize(GLFWwindow* w, int width, int height);
  static void OnWindowSize(GLFWwindow* w, int width, int height);

  void PointerButton(bool down);
  void UpdateSizes();

  GLFWwindow* window_ = nullptr;
  WindowEvents events_;
  int fb_width_ = 0, fb_height_ = 0;
  int win_width_ = 0, win_height_ = 0;
  bool fullscreen_ = false;
  int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 540, windowed_h_ = 960;
  bool vsync_ = true;
};

}  // namespace engine

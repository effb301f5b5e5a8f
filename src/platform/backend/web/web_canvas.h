// The page's canvas: a WebGL 1 context (OpenGL ES 2 for the renderer) and
// the player's input on it.
//
// Sizes: the drawing buffer follows the canvas's size on the page times the
// device pixel ratio, so the game draws at the screen's real resolution. The
// page's layout (web/index.html) decides the canvas's size.
//
// Input is gathered from the browser's events into per-frame CanvasEvents:
//  - the left mouse button and the first finger are the primary pointer; the
//    other fingers are further touches;
//  - Escape (also what a browser's back gesture sends to a page in full
//    screen) is the back key;
//  - the page being hidden or shown again is reported once when it happens;
//  - so is the WebGL context being lost (phones drop it under memory
//    pressure or when a tab sleeps) and given back.
// Positions are drawing-buffer pixels from the lower-left corner, the
// convention of the renderer's views and of the engine's input.
#pragma once

#include <array>
#include <string>

#include "platform/engine/input.h"

namespace engine {

struct CanvasEvents {
  bool pointer_down = false;  // went down this frame
  bool pointer_held = false;  // the mouse button is down now
  Vec2 pointer_position;      // drawing-buffer pixels, origin lower-left
  int touch_count = 0;        // fingers on the canvas now
  std::array<Vec2, kMaxTouches> touches{};
  bool back_pressed = false;      // this frame
  bool hidden = false;            // the page was hidden this frame
  bool shown = false;             // the page was shown again this frame
  bool context_lost = false;      // the WebGL context was lost this frame
  bool context_restored = false;  // and is usable again (every GL object is gone)
};

class WebCanvas {
 public:
  explicit WebCanvas(std::string selector = "#canvas") : selector_(std::move(selector)) {}
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  // Creates the WebGL 1 context and starts listening. False (with a log
  // line) when the browser has no WebGL.
  bool Open();
  bool IsOpen() const { return context_ != 0; }
  // The context is lost now (its event may not have come yet).
  bool ContextLost() const;

  // Matches the drawing buffer to the canvas's size on the page.
  void UpdateSize();
  // Hands over this frame's events and starts gathering the next frame's.
  CanvasEvents TakeEvents();

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Event handlers (called from the browser's callbacks).
  void OnMouse(int type, double css_x, double css_y, int button);
  void OnTouches(int type, int count, const double* css_xy);
  void OnBack() { events_.back_pressed = true; }
  void OnVisibility(bool hidden);
  void OnContextLost() { events_.context_lost = true; }
  void OnContextRestored() { events_.context_restored = true; }

 private:
  // Registers this canvas's handlers with the browser, or removes them.
  void Listen(bool on);
  Vec2 ToPixels(double css_x, double css_y) const;

  std::string selector_;
  int context_ = 0;
  int width_ = 0, height_ = 0;
  double css_width_ = 1.0, css_height_ = 1.0;
  CanvasEvents events_;
};

}  // namespace engine

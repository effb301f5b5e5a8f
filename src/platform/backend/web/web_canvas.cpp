/*
 * Owns the WebGL context of the page's canvas and gathers the browser's input, visibility and
 * context events between frames. Listen registers plain C callbacks with the object as user data;
 * they unpack the browser's event and call the matching On... method, which records it in events_.
 * TakeEvents hands the record to the frame and clears what lasts one frame only. UpdateSize keeps
 * the drawing buffer at the display's real resolution, and ToPixels uses the same sizes to convert
 * positions.
 */
#include "platform/backend/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace engine {
namespace {

WebCanvas* From(void* user_data) {
  return static_cast<WebCanvas*>(user_data);
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* e, void* user_data) {
  From(user_data)->OnMouse(type, e->targetX, e->targetY, e->button);
  return EM_TRUE;
}

// Positions are packed as x, y pairs, and fingers beyond kMaxTouches are ignored. If the first of
// two fingers lifts while the other is at (50, 80), the result is count 1 with 50, 80 in front, so
// the remaining finger becomes touch 0.
EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* user_data) {
  // The fingers still on the canvas: a touchend lists the lifted one too.
  std::array<double, kMaxTouches * 2> xy{};
  int count = 0;
  for (int i = 0; i < e->numTouches && count < kMaxTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    const bool lifted =
        (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) && t.isChanged;
    if (lifted) continue;
    xy[count * 2] = t.targetX;
    xy[count * 2 + 1] = t.targetY;
    ++count;
  }
  From(user_data)->OnTouches(type, count, xy.data());
  // Handled: the browser neither scrolls nor sends the mouse events it
  // would make of the touch.
  return EM_TRUE;
}

EM_BOOL OnKeyEvent(int, const EmscriptenKeyboardEvent* e, void* user_data) {
  if (std::string_view(e->key) == "Escape" || std::string_view(e->key) == "BrowserBack") {
    // A held key gives one back press, but its repeats are still reported as handled. Other keys
    // are left to the browser.
    if (!e->repeat) From(user_data)->OnBack();
    return EM_TRUE;
  }
  return EM_FALSE;
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* e, void* user_data) {
  From(user_data)->OnVisibility(e->hidden != 0);
  return EM_FALSE;
}

// Handled, so the browser may give the context back later.
EM_BOOL OnContextLostEvent(int, const void*, void* user_data) {
  From(user_data)->OnContextLost();
  return EM_TRUE;
}

EM_BOOL OnContextRestoredEvent(int, const void*, void* user_data) {
  From(user_data)->OnContextRestored();
  return EM_TRUE;
}

}  // namespace

WebCanvas::~WebCanvas() {
  // Zero means Open never succeeded, so there are no listeners and no context to release.
  if (context_ == 0) return;
  // The registered callbacks hold this object's address, so they are removed before it goes away.
  Listen(false);
  emscripten_webgl_destroy_context(context_);
}

// Registers or, with null callbacks, removes the same set of listeners on the same targets, so a
// new event added here is also cleaned up.
void WebCanvas::Listen(bool on) {
  const char* target = selector_.c_str();
  void* self = on ? this : nullptr;
  const em_mouse_callback_func mouse = on ? OnMouseEvent : nullptr;
  const em_touch_callback_func touch = on ? OnTouchEvent : nullptr;
  emscripten_set_mousedown_callback(target, self, EM_FALSE, mouse);
  // A button let go outside the canvas still ends the press.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, mouse);
  emscripten_set_mousemove_callback(target, self, EM_FALSE, mouse);
  emscripten_set_touchstart_callback(target, self, EM_FALSE, touch);
  emscripten_set_touchend_callback(target, self, EM_FALSE, touch);
  emscripten_set_touchmove_callback(target, self, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(target, self, EM_FALSE, touch);
  // Heard on the window, so the canvas needs no keyboard focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                                  on ? OnKeyEvent : nullptr);
  emscripten_set_visibilitychange_callback(self, EM_FALSE, on ? OnVisibilityEvent : nullptr);
  emscripten_set_webglcontextlost_callback(target, self, EM_FALSE,
                                           on ? OnContextLostEvent : nullptr);
  emscripten_set_webglcontextrestored_callback(target, self, EM_FALSE,
                                               on ? OnContextRestoredEvent : nullptr);
}

bool WebCanvas::Open() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  // WebGL 1 is the browser's counterpart of OpenGL ES 2.
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  const char* target = selector_.c_str();
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(target, &attributes);
  // Emscripten reports failure as zero or a negative code. Nothing is stored or registered yet, so
  // the destructor then has nothing to undo.
  if (context <= 0) {
    LogParts("ERROR: no WebGL on this page (", static_cast<int>(context), ")");
    return false;
  }
  context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  // ToPixels divides by the sizes measured here, so this comes before the listeners can deliver a
  // position.
  UpdateSize();

  Listen(true);
  return true;
}

bool WebCanvas::ContextLost() const {
  return context_ != 0 && emscripten_is_webgl_context_lost(context_) != 0;
}

void WebCanvas::UpdateSize() {
  double css_w = 0.0, css_h = 0.0;
  if (emscripten_get_element_css_size(selector_.c_str(), &css_w, &css_h) !=
          EMSCRIPTEN_RESULT_SUCCESS ||
      css_w <= 0.0 || css_h <= 0.0) {
    // An element without a layout size keeps the last measured values, so no zero reaches the
    // divisions in ToPixels.
    return;
  }
  css_width_ = css_w;
  css_height_ = css_h;
  // A ratio below 1, as on a page zoomed out, counts as 1. For example, 360.4 x 640 CSS pixels at
  // ratio 1.5 give 540.6 x 960, rounded to 541 x 960.
  const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int width = static_cast<int>(std::lround(css_w * ratio));
  const int height = static_cast<int>(std::lround(css_h * ratio));
  // Setting a canvas's size clears its drawing buffer even if the size is the same, so it is done
  // only on a change.
  if (width != width_ || height != height_) {
    emscripten_set_canvas_element_size(selector_.c_str(), width, height);
    width_ = width;
    height_ = height;
  }
}

// CSS pixels from the top-left become canvas pixels from the lower-left. On a 360 x 640 element
// with a 720 x 1280 buffer, (90, 160) becomes (180, 1280 - 320) = (180, 960).
Vec2 WebCanvas::ToPixels(double css_x, double css_y) const {
  const double sx = width_ / css_width_, sy = height_ / css_height_;
  return {static_cast<float>(css_x * sx), static_cast<float>(height_ - css_y * sy)};
}

void WebCanvas::OnMouse(int type, double css_x, double css_y, int button) {
  // A release is heard on the whole window, whose coordinates are not the
  // canvas's: the pointer stays where it last moved over the canvas.
  if (type != EMSCRIPTEN_EVENT_MOUSEUP) events_.pointer_position = ToPixels(css_x, css_y);
  // Browsers report button 0 for plain moves too; those pass this check and match neither branch
  // below.
  if (button != 0) return;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    events_.pointer_down = true;
    events_.pointer_held = true;
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    // pointer_down is left alone, so a click shorter than a frame still reaches the next
    // TakeEvents as a press.
    events_.pointer_held = false;
  }
}

void WebCanvas::OnTouches(int type, int count, const double* css_xy) {
  // Only the first finger counts as a press: going from 0 to 1 touches raises pointer_down, going
  // from 1 to 2 does not. The test needs the previous count, so touch_count is updated last.
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART && events_.touch_count == 0 && count > 0) {
    events_.pointer_down = true;
  }
  // Slots from count upwards keep old positions, so readers must go by touch_count.
  for (int i = 0; i < count; ++i)
    events_.touches[i] = ToPixels(css_xy[i * 2], css_xy[i * 2 + 1]);
  // The primary pointer stays where the last finger left it.
  if (count > 0) events_.pointer_position = events_.touches[0];
  events_.touch_count = count;
}

void WebCanvas::OnVisibility(bool hidden) {
  (hidden ? events_.hidden : events_.shown) = true;
}

// The copy is made before the reset. Pointer position, pointer_held, touch_count and touches are
// not cleared, because they describe a state that lasts until the next event changes it.
CanvasEvents WebCanvas::TakeEvents() {
  CanvasEvents out = events_;
  events_.pointer_down = false;
  events_.back_pressed = false;
  events_.hidden = false;
  events_.shown = false;
  events_.context_lost = false;
  events_.context_restored = false;
  return out;
}

}  // namespace engine

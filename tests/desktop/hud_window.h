// The game in a real window, driven only by taps, for the interface's own
// window tests: waits bounded by the wall clock, elements found on the
// screen by their layout boxes, taps, and pixel measures over a box.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "game/flow/game_manager.h"
#include "game_window.h"
#include "hud/manager/hud_manager.h"
#include "picture.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace engine {

class HudWindowTest : public GameWindowTest {
 protected:
  using State = GameManager::State;
  using StateGame = GameManager::StateGame;

  GameManager& game() { return *GameManager::instance; }
  HudManager& hud() { return *HudManager::instance; }

  SceneObject& Find(std::string_view name) {
    SceneObject* o = engine_->scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // Active and its whole box inside the window, where a slide leaves it.
  bool WhollyOnScreen(std::string_view name) {
    const Rect r = ScreenBox(name);
    const Vec2 size = engine_->screen_size();
    return Find(name).ActiveInHierarchy() && r.width > 0 && r.x >= 0 && r.y >= 0 &&
           r.x + r.width <= size.x && r.y + r.height <= size.y;
  }
  // A panel at rest on screen: its slide has ended.
  bool PanelIn(std::string_view panel) {
    const RectTransform* rt = Find(panel).GetComponent<RectTransform>();
    return rt && rt->anchored_position.x == 0.0f && rt->anchored_position.y == 0.0f &&
           Find(panel).ActiveInHierarchy();
  }
  // A tap: pressed before one frame, released before the next.
  void Tap(Vec2 at) {
    Next([at](GlfwWindow& w) { w.InjectPointer(at, true); });
    Frames();
    Next([at](GlfwWindow& w) { w.InjectPointer(at, false); });
    Frames();
  }
  void TapOn(std::string_view name) { Tap(Centre(name)); }
  std::string TextOf(std::string_view name) {
    const TextLabel* label = Find(name).GetComponent<TextLabel>();
    return label ? std::string(label->text()) : std::string();
  }
  // To the main menu, its `button` on screen.
  ::testing::AssertionResult ToMainMenu(std::string_view button = "ButtonMainMenu_Classic") {
    if (!RunFor(30.0, [&] { return game().state() == State::kMenu; }))
      return ::testing::AssertionFailure() << "the main menu did not open";
    if (!RunFor(10.0, [&] { return PanelIn("Panel_MainMenu") && WhollyOnScreen(button); }))
      return ::testing::AssertionFailure() << button << " did not come on screen";
    Frames(5);
    return ::testing::AssertionSuccess();
  }
};

// The share of a box's pixels (every other one) that `keep` accepts.
inline double ShareIn(const Picture& p, Rect r, const std::function<bool(const uint8_t*)>& keep) {
  int hits = 0, total = 0;
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(p.width, static_cast<int>(r.x + r.width));
  const int y1 = std::min(p.height, static_cast<int>(r.y + r.height));
  for (int y = y0; y < y1; y += 2) {
    for (int x = x0; x < x1; x += 2) {
      ++total;
      hits += keep(p.At(x, y)) ? 1 : 0;
    }
  }
  return total > 0 ? static_cast<double>(hits) / total : 0.0;
}

// A pixel of the hue of `tint` (any brightness): the colour leans from grey
// the way the tint does.
inline bool OfHue(const uint8_t* px, Color tint) {
  const float c[3] = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
  const float cg = (c[0] + c[1] + c[2]) / 3, tg = (tint.r + tint.g + tint.b) / 3;
  const float a[3] = {c[0] - cg, c[1] - cg, c[2] - cg};
  const float b[3] = {tint.r - tg, tint.g - tg, tint.b - tg};
  const float na = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const float nb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  if (na < 0.08f || nb < 0.08f) return false;
  return (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (na * nb) > 0.95f;
}

// A pixel with hardly any colour: grey, white or black.
inline bool Greyish(const uint8_t* px) {
  return std::max({px[0], px[1], px[2]}) - std::min({px[0], px[1], px[2]}) < 14;
}

}  // namespace engine

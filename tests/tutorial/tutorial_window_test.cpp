// The Classic tutorial in a real window, as a player first sees it: each
// lesson's picture is kept (game_screenshots/tutorial_*.png) and the
// count-down number and the instruction must be drawn where the panel shows
// them. Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "../desktop/game_window.h"
#include "game/flow/game_manager.h"
#include "hud/localization/localization_text.h"
#include "platform/scene/camera.h"
#include "platform/ui/text_label.h"
#include "tutorial/controller/tutorial.h"

namespace engine {
namespace {

using State = GameManager::State;

class TutorialWindow : public GameWindowTest {
 protected:
  // Frames until `done` holds, for at most `seconds` of wall-clock time.
  bool RunUntil(const std::function<bool()>& done, int seconds = 10) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done() && std::chrono::steady_clock::now() < give_up)
      Frames();
    return done();
  }
  bool Asked() {
    const auto* bar = engine_->scene().Find("TextMP_MessageBar")->GetComponent<TextLabel>();
    return bar->text() == LocalizationText::getText("msg_to_continue");
  }
  void Tap() {
    const Vec2 at{360.0f, 400.0f};
    Next([at](GlfwWindow& w) { w.InjectPointer(at, true); });
    Frames();
    Next([at](GlfwWindow& w) { w.InjectPointer(at, false); });
    Frames();
  }

  // Pixels in a world box around `centre` that are close to `colour`.
  int PixelsNear(const Picture& s, Vec2 centre, Vec2 half, Color colour) {
    const Camera& camera = *engine_->main_camera();
    const Vec2 screen = engine_->screen_size();
    const Vec2 lo = camera.WorldToScreenPoint(centre - half);
    const Vec2 hi = camera.WorldToScreenPoint(centre + half);
    const float kx = static_cast<float>(s.width) / screen.x;
    const float ky = static_cast<float>(s.height) / screen.y;
    int n = 0;
    for (int y = static_cast<int>(lo.y * ky); y < static_cast<int>(hi.y * ky); ++y) {
      for (int x = static_cast<int>(lo.x * kx); x < static_cast<int>(hi.x * kx); ++x) {
        if (x < 0 || y < 0 || x >= s.width || y >= s.height) continue;
        const uint8_t* p = s.At(x, y);
        const int d = std::abs(p[0] - static_cast<int>(colour.r * 255)) +
                      std::abs(p[1] - static_cast<int>(colour.g * 255)) +
                      std::abs(p[2] - static_cast<int>(colour.b * 255));
        n += d < 60 ? 1 : 0;
      }
    }
    return n;
  }

  GameManager& game() { return *GameManager::instance; }
  Tutorial& tutorial() { return *Tutorial::instance; }
};

TEST_F(TutorialWindow, EachClassicLessonShowsItsNumberAndInstruction) {
  ASSERT_TRUE(RunUntil([&] { return game().state() == State::kMenu; }));
  Frames(45);
  game().OnMainMenuClassic();
  ASSERT_TRUE(RunUntil([&] { return game().state() == State::kTutorial; }));

  const Color number_colour{1.0f, 0.85f, 0.2f, 1.0f};
  for (int phase = 0; phase < 3; ++phase) {
    SCOPED_TRACE(phase);
    ASSERT_TRUE(RunUntil([&] { return Asked(); }));
    if (phase == 2) {
      RunUntil([&] { return tutorial().balloon_out_[1] && tutorial().balloon_out_[2]; });
    } else {
      Frames(20);
    }
    const Picture shot = Screenshot("tutorial_classic_" + std::to_string(phase) + ".png");
    ASSERT_GT(shot.width, 0);
    EXPECT_GT(PixelsNear(shot, {0.0f, 4.3f}, {0.6f, 0.6f}, number_colour), 20)
        << "the count-down number";
    EXPECT_GT(PixelsNear(shot, {0.0f, -1.4f}, {2.5f, 0.8f}, {1.0f, 1.0f, 1.0f, 1.0f}) +
                  PixelsNear(shot, {0.0f, -1.4f}, {2.5f, 0.8f}, {0.1f, 0.12f, 0.25f, 1.0f}),
              50)
        << "the instruction and its outline";
    Tap();
    ASSERT_TRUE(RunUntil([&] { return tutorial().current_phase_ > phase; }));
  }
  ASSERT_TRUE(RunUntil([&] { return game().state() == State::kGame; }));
}

}  // namespace
}  // namespace engine

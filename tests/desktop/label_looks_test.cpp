// How labels look in a real window: a floating text faded out by its colour
// leaves no trace of its outline, shadow or glow, and the tutorial's
// instruction wears its colour gradient.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "game/flow/game_manager.h"
#include "game/pool/pool_manager.h"
#include "game/texts/vanishing_text.h"
#include "game_window.h"
#include "hud/manager/hud_manager.h"
#include "platform/resources/resources.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/text_label.h"

namespace engine {
namespace {

struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class LabelLooks : public GameWindowTest {
 protected:
  GameManager& game() { return *GameManager::instance; }

  bool RunToMenu() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (game().state() != GameManager::State::kMenu &&
           std::chrono::steady_clock::now() < give_up)
      Frames();
    Settle(1.05);  // the main menu's slide
    return game().state() == GameManager::State::kMenu;
  }
  void Settle(double seconds) {
    const double until = engine_->time().time + seconds;
    for (int i = 0; i < 5000 && engine_->time().time < until; ++i)
      Frames();
  }

  // A world label's layout box on screen, clipped to the frame.
  PixelBox ScreenBox(TextLabel& label) {
    const Rect box = label.LocalBox();
    const Vec3 p = label.object().WorldPosition();
    const Vec3 s = label.object().WorldScale();
    const Camera& camera = *engine_->main_camera();
    const Vec2 a = camera.WorldToScreenPoint({p.x + box.x * s.x, p.y + box.y * s.y});
    const Vec2 b = camera.WorldToScreenPoint(
        {p.x + (box.x + box.width) * s.x, p.y + (box.y + box.height) * s.y});
    const int w = backend_->window().FramebufferWidth();
    const int h = backend_->window().FramebufferHeight();
    return {std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, w),
            std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, h),
            std::clamp(static_cast<int>(std::max(a.x, b.x)), 0, w),
            std::clamp(static_cast<int>(std::max(a.y, b.y)), 0, h)};
  }
};

// Pixels of `box` whose colour differs between two frames.
int Differing(const Picture& a, const Picture& b, PixelBox box) {
  int n = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
    }
  }
  return n;
}

// The darkest pixel of `box` (0..255 luma).
int Darkest(const Picture& p, PixelBox box) {
  int lo = 255;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const uint8_t* px = p.At(x, y);
      lo = std::min(lo, (px[0] * 3 + px[1] * 6 + px[2]) / 10);
    }
  }
  return lo;
}

TEST_F(LabelLooks, AFadedFloatingTextLeavesNoOutlineOrGlowBehind) {
  ASSERT_TRUE(RunToMenu());
  // The penalty text of a skull, as a match shows it over the sky (the
  // interface, which would cover it here, is put away): in its role's
  // material, then in a theme's shadow and glow materials.
  engine_->scene().Find("Canvas")->SetActive(false);
  Frames(2);
  int slot = -1;
  SceneObject* object = PoolManager::instance->ExtractVanishingText_Points(slot);
  ASSERT_NE(object, nullptr);
  auto* text = object->GetComponent<VanishingText>();
  auto* label = object->GetComponent<TextLabel>();
  ASSERT_TRUE(text && label);
  const Picture before = Screenshot("fade_before.png");
  ASSERT_FALSE(before.rgba.empty());
  for (const char* material : {"", "SDF_Shadow", "SDF_Glow"}) {
    SCOPED_TRACE(material);
    const std::string name = *material ? material : "role";
    if (*material)
      label->SetMaterial(
          Resources::Shared().LoadMaterial(std::string("Fonts/materials/") + material));
    text->SetText(slot, "Oooops", quor::VanishObjType::kPointsNegative, {0.0f, 0.0f, 0.0f}, 0.5f);
    Frames(2);
    ASSERT_GT(label->outline_width(), 0.0f);
    const PixelBox box = ScreenBox(*label);
    const Picture shown = Screenshot("fade_shown_" + name + ".png");
    ASSERT_FALSE(shown.rgba.empty());
    EXPECT_GT(Differing(before, shown, box), 200) << "the text is drawn";
    const int outline_dark = Darkest(shown, box);

    // Half way through the fade the outline is half as strong.
    Settle(0.5);
    for (int i = 0; i < 600 && label->opacity() > 0.55f; ++i)
      Frames();
    ASSERT_LE(label->opacity(), 0.55f);
    ASSERT_GE(label->opacity(), 0.3f);
    const Picture half = Screenshot("fade_half_" + name + ".png");
    EXPECT_GT(Darkest(half, box), outline_dark + (Darkest(before, box) - outline_dark) / 4);

    // Faded out, the frame is the frame without it.
    for (int i = 0; i < 600 && text->state() != VanishingObject::State::kDisabled; ++i)
      Frames();
    ASSERT_EQ(text->state(), VanishingObject::State::kDisabled);
    const Picture faded = Screenshot("fade_done_" + name + ".png");
    ASSERT_FALSE(faded.rgba.empty());
    EXPECT_EQ(Differing(before, faded, box), 0) << "the faded text left pixels behind";
  }
}

TEST_F(LabelLooks, TheTutorialInstructionWearsItsGradient) {
  ASSERT_TRUE(RunToMenu());
  // Nothing is recorded yet: Classic starts with its tutorial, whose first
  // instruction wears the positive points' gradient (green to gold).
  HudManager::instance->OnMainMenu_ButtonClassic();
  SceneObject* bar = engine_->scene().Find("TextMP_AnimationBar");
  ASSERT_NE(bar, nullptr);
  auto* label = bar->GetComponent<TextLabel>();
  ASSERT_NE(label, nullptr);
  for (int i = 0; i < 3000 && label->text().empty(); ++i)
    Frames();
  ASSERT_FALSE(label->text().empty());
  Settle(1.0);  // the tutorial's panel moves in
  const Picture shot = Screenshot("tutorial_instruction.png");
  ASSERT_FALSE(shot.rgba.empty());
  const PixelBox box = ScreenBox(*label);
  ASSERT_GT(box.x1 - box.x0, 100);
  int green = 0, gold = 0, white = 0;
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      const uint8_t* p = shot.At(x, y);
      const int r = p[0], g = p[1], b = p[2];
      green += g > 150 && g > r + 50 && g > b + 50;
      gold += r > 200 && g > 140 && b < 110;
      white += r > 235 && g > 235 && b > 235;
    }
  }
  EXPECT_GT(green, 40) << "no green of the gradient's lower left";
  EXPECT_GT(gold, 40) << "no gold of the gradient's right";
  EXPECT_LT(white, green + gold) << "the face is plain white";
}

}  // namespace
}  // namespace engine

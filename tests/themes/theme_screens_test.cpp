// Each theme's interface in a real window: the main menu and the themes panel
// drawn after the theme is put in force, kept as PNGs whose paths are printed
// so they can be looked at, and checked for the theme's button tint, the
// unlocked and locked theme buttons and their padlocks.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "../desktop/game_window.h"
#include "game/flow/game_manager.h"
#include "hud/manager/hud_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "themes/colors/color_table.h"
#include "themes/manager/theme_manager.h"

namespace engine {
namespace {

using quor::GameColor;
using quor::ThemeType;

// Share of the pixels of a screen rectangle whose colour is within
// `tolerance` (0..255 per channel) of `c`.
float Share(const Picture& p, Rect r, Color c, int tolerance) {
  int total = 0, hits = 0;
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(p.width, static_cast<int>(r.x + r.width));
  const int y1 = std::min(p.height, static_cast<int>(r.y + r.height));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* px = p.At(x, y);
      ++total;
      const float want[3] = {c.r, c.g, c.b};
      bool near = true;
      for (int i = 0; i < 3; ++i)
        near =
            near && std::abs(px[i] - static_cast<int>(std::lround(want[i] * 255.0f))) <= tolerance;
      hits += near ? 1 : 0;
    }
  }
  return total > 0 ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

class ThemeScreens : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Records that open Halloween, Cotton Candy, Xmas and Night; the rest
    // stay locked. The game reads its record in its first frame.
    SavedGameData& saved = PlayerPrefsManager::saved_game_data();
    saved.best_score_classic = 2100;
    saved.best_combo_classic = 6;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (GameManager::instance->state() != GameManager::State::kMenu &&
           std::chrono::steady_clock::now() < give_up)
      Frames();
    ASSERT_EQ(GameManager::instance->state(), GameManager::State::kMenu);
    Frames(60);  // the main menu slides in
  }

  SceneObject& Find(std::string_view name) {
    SceneObject* o = engine_->scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  Rect ScreenRect(std::string_view name) {
    const auto c = Find(name).GetComponent<RectTransform>()->ScreenCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
  void Place(std::string_view panel, Vec2 at) {
    Find(panel).GetComponent<RectTransform>()->anchored_position = at;
  }
};

TEST_F(ThemeScreens, EachThemeTintsTheMenuAndTheThemesPanel) {
  const ThemeType themes[] = {ThemeType::kDay, ThemeType::kHalloween, ThemeType::kCottonCandy,
                              ThemeType::kXMas, ThemeType::kNight};
  for (ThemeType theme : themes) {
    const std::string name(quor::ThemeTypeName(theme));
    SCOPED_TRACE(name);
    HudManager::instance->SetTheme(theme);
    ASSERT_EQ(ThemeManager::instance->CurrentTheme()->Type(), theme);
    const Color tint =
        quor::ColorTable::ColorFloat(ThemeManager::instance->CurrentTheme()->ColorButtonTint());

    Place("Panel_MainMenu", {0, 0});
    Place("Panel_Themes", {0, -1500});
    const Picture menu = Screenshot("theme_main_menu_" + name + ".png");
    ASSERT_FALSE(menu.rgba.empty());
    EXPECT_GT(Share(menu, ScreenRect("ButtonMainMenu_Classic"), tint, 40), 0.3f);

    Place("Panel_MainMenu", {0, -1500});
    Place("Panel_Themes", {0, 0});
    for (int i = 0; i < 2; ++i)
      Frames();  // the list lays its buttons out
    const Picture panel = Screenshot("theme_panel_" + name + ".png");
    ASSERT_FALSE(panel.rgba.empty());
    // Unlocked buttons wear the tint; locked ones keep their grey face and
    // show the padlock in the theme's locked-icon colour.
    EXPECT_GT(Share(panel, ScreenRect("Button_ScrollView_Halloween"), tint, 40), 0.3f);
    const Rect pulp = ScreenRect("Button_ScrollView_Pulp");
    EXPECT_GT(Share(panel, pulp, {0.84f, 0.85f, 0.89f, 1.0f}, 30), 0.3f);
    const Rect lock_area{pulp.x + pulp.width * 0.8f, pulp.y, pulp.width * 0.2f, pulp.height};
    const Color locked = quor::ColorTable::ColorFloat(
        ThemeManager::instance->ThemeInfo(7)->ColorThemePanel_IconLocked());
    EXPECT_GT(Share(panel, lock_area, locked, 40), 0.05f);
  }
  Place("Panel_Themes", {0, -1500});
}

}  // namespace
}  // namespace engine

// The menus in a real window: each screen of the interface is put on screen
// the way the HUD shows it (its panel at (0, 0), the backdrop on), drawn
// through the desktop backend and kept as a PNG whose path is printed, so the
// screens can be looked at. The main menu is checked pixel by pixel.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game_window.h"
#include "hud/localization/localization_text.h"
#include "hud/manager/hud_manager.h"
#include "label_texts.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "themes/fonts/font_manager.h"

namespace engine {
namespace {

// Pixel counts over a region given in screen pixels.
struct RegionStats {
  int total = 0;
  int tinted = 0;    // the hue of `tint`, at any brightness
  int light = 0;     // near-white: a white label's face
  int distinct = 0;  // distinct colours (quantised)
};

RegionStats Measure(const Picture& p, Rect r, Color tint) {
  RegionStats s;
  std::vector<bool> seen(4096, false);
  const float tn = std::sqrt(tint.r * tint.r + tint.g * tint.g + tint.b * tint.b);
  const int x0 = std::max(0, static_cast<int>(r.x)), y0 = std::max(0, static_cast<int>(r.y));
  const int x1 = std::min(p.width, static_cast<int>(r.x + r.width));
  const int y1 = std::min(p.height, static_cast<int>(r.y + r.height));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* px = p.At(x, y);
      ++s.total;
      const float c[3] = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
      const float n = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
      if (n > 0.2f && tn > 0.0f) {
        const float cosine = (c[0] * tint.r + c[1] * tint.g + c[2] * tint.b) / (n * tn);
        if (cosine > 0.995f) ++s.tinted;
      }
      if (px[0] > 235 && px[1] > 235 && px[2] > 235) ++s.light;
      const int key = (px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4);
      if (!seen[static_cast<size_t>(key)]) {
        seen[static_cast<size_t>(key)] = true;
        ++s.distinct;
      }
    }
  }
  return s;
}

class MenuScreens : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Frames();
    // The loading screen is over; only the screen under test is shown.
    Find("Panel_Loader").SetActive(false);
  }

  SceneObject& Find(std::string_view name) {
    SceneObject* o = engine_->scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }

  void Show(std::string_view panel, bool backdrop = true) {
    Find("Panel_Background").SetActive(backdrop);
    RectOf(Find(panel))->anchored_position = {0, 0};
  }

  // Canvas rect of an element in screen pixels.
  Rect ScreenRect(std::string_view name) {
    const auto c = RectOf(Find(name))->ScreenCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }
};

TEST_F(MenuScreens, MainMenuShowsTitleButtonsAndLabels) {
  Show("Panel_MainMenu");
  const Picture menu = Screenshot("layout_main_menu.png");
  ASSERT_FALSE(menu.rgba.empty());

  // The title is a picture, not a flat fill.
  const RegionStats title = Measure(menu, ScreenRect("ImgMainMenu_Title"), {1, 1, 1, 1});
  EXPECT_GT(title.distinct, 20);

  // The Classic button's face carries its tint; its white label is drawn on it.
  const Color tint = Find("ButtonMainMenu_Classic").GetComponent<Image>()->color;
  const RegionStats button = Measure(menu, ScreenRect("ButtonMainMenu_Classic"), tint);
  EXPECT_GT(button.tinted, button.total * 4 / 10);
  const RegionStats label = Measure(menu, ScreenRect("TextMP_Button_Classic"), tint);
  EXPECT_GT(label.light, label.total / 60);
  EXPECT_GT(label.tinted, label.total / 5);  // the label sits on the face, not over it
}

TEST_F(MenuScreens, EachPanelDrawsItsTitleOnScreen) {
  // The panels with a title: each shown alone over the backdrop.
  const std::pair<const char*, const char*> panels[] = {
      {"Panel_Settings", "TextMP_Settings_Title"}, {"Panel_Language", "TextMP_Language_Title"},
      {"Panel_Themes", "TextMP_Themes_Title"},     {"Panel_Credits", "TextMP_Credits_Title"},
      {"Panel_Pause", "TextMP_Pause_Title"},       {"Panel_ResumeMatch", "TextMP_Resume_Title"},
  };
  for (const auto& [panel, title] : panels) {
    SCOPED_TRACE(panel);
    const bool results = std::string_view(panel) == "Panel_ResumeMatch";
    Show(panel, !results);
    const bool audio =
        std::string_view(panel) == "Panel_Settings" || std::string_view(panel) == "Panel_Pause";
    Find("Panel_Audio").SetActive(audio);
    if (results) {
      // As the count-up leaves it: the buttons shown.
      for (const char* b :
           {"ButtonResume_BackButton", "ButtonResume_Retry", "ButtonResume_ShareSocial"})
        Find(b).SetActive(true);
    }
    const Picture shot = Screenshot(std::string("layout_") + panel + ".png");
    ASSERT_FALSE(shot.rgba.empty());
    // A title is text: many colours at its glyph edges, not a flat region.
    const RegionStats t = Measure(shot, ScreenRect(title), {1, 1, 1, 1});
    EXPECT_GT(t.distinct, 8);
    RectOf(Find(panel))->anchored_position = {5000, 0};
  }
}

TEST_F(MenuScreens, MatchScreenShowsTheScoreBar) {
  // The score bar as a Classic match sets it up: points, combo and hearts.
  HudManager::instance->PrepareModeClassic(0, 0);
  Find("TextMP_Score_Points").GetComponent<TextLabel>()->SetText("2570");
  Find("TextMP_Score_Combos").GetComponent<TextLabel>()->SetText("x7");
  Find("TextMP_Score_Time").SetActive(false);
  const Picture shot = Screenshot("layout_score_bar.png");
  ASSERT_FALSE(shot.rgba.empty());
  const RegionStats points = Measure(shot, ScreenRect("TextMP_Score_Points"), {1, 1, 1, 1});
  EXPECT_GT(points.light, points.total / 30);
  const RegionStats heart = Measure(shot, ScreenRect("HeartMidImage"), {1, 0, 0, 1});
  EXPECT_GT(heart.distinct, 4);
}

TEST_F(MenuScreens, TranslatedMenusInThemeFonts) {
  // The longest translations in the widest theme fonts, in the order the game
  // runs: the theme's fonts are looked up in the language in force before
  // (English here), then the language switches and rewrites the texts while
  // the fonts stay; what a font lacks comes from its fallbacks.
  const std::pair<const char*, const char*> cases[] = {{"ES", "HudLocalConfig_Halloween"},
                                                       {"JP", "HudLocalConfig_Halloween"},
                                                       {"ES", "HudLocalConfig_TV80s"},
                                                       {"JP", "HudLocalConfig_TV80s"}};
  std::string configuration;
  FontManager::Sources sources = FontManager::GameSources();
  sources.configuration = [&configuration] { return configuration; };
  FontManager::SetSources(std::move(sources));
  for (const auto& [language, config] : cases) {
    configuration = config;
    LocalizationText::SetLanguage("EN");
    ASSERT_TRUE(FontManager::CreateFontContent());
    ASSERT_TRUE(FontManager::CreateMaterialContent());
    LocalizationText::SetLanguage(language);
    for (const auto& object : engine_->scene().objects()) {
      auto* label = object->GetComponent<TextLabel>();
      if (label == nullptr) continue;
      if (auto role = label_texts::kRoles.find(object->name()); role != label_texts::kRoles.end()) {
        label->SetFont(FontManager::ElementFont(role->second));
        label->SetMaterial(FontManager::ElementMaterial(role->second));
      }
      const auto texts = label_texts::TextsOf(object->name(), label->text());
      if (!texts.empty()) label->SetText(texts.front());
    }
    Find("TextMP_MainMenu_NewTheme").SetActive(true);
    const std::pair<const char*, std::vector<const char*>> panels[] = {
        {"Panel_MainMenu",
         {"TextMP_Button_Classic", "TextMP_Button_Arcade", "TextMP_Button_Challenge",
          "TextMP_MainMenu_NewTheme"}},
        {"Panel_Settings",
         {"TextMP_Settings_Title", "TextMP_Button_Settings_Language",
          "TextMP_Button_Settings_Credits", "TextMP_Text_Settings_Tutorial",
          "TextMP_Button_Settings_Privacy", "TextMP_Text_Settings_ColorMarks"}},
        {"Panel_Credits", {"TextMP_Credits_Title", "TextMP_Credits_AckTitle"}},
    };
    for (const auto& [panel, labels] : panels) {
      SCOPED_TRACE(std::string(panel) + " " + language + " " + config);
      Show(panel);
      Find("Panel_Audio").SetActive(std::string_view(panel) == "Panel_Settings");
      const Picture shot =
          Screenshot(std::string("text_") + panel + "_" + language + "_" + config + ".png");
      ASSERT_FALSE(shot.rgba.empty());
      for (const char* name : labels)
        EXPECT_GT(Measure(shot, ScreenRect(name), {1, 1, 1, 1}).distinct, 8) << name;
      RectOf(Find(panel))->anchored_position = {5000, 0};
    }
  }
  FontManager::Reset();
  LocalizationText::Reset();
}

}  // namespace
}  // namespace engine

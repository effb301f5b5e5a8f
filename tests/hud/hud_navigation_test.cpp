// Start-up, the sliding panels and their queue, and the back key, through
// taps on the layout's buttons.
#include <set>

#include "hud/localization/localization_text.h"
#include "hud_fixture.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_handlers.h"
#include "themes/colors/color_table.h"

namespace {

using engine::Vec2;

class HudNavigation : public ::testing::Test, public HudFixture {};

TEST_F(HudNavigation, StartUpParksThePanelsAndOpensTheMainMenu) {
  Frames(1);
  EXPECT_TRUE(HudManager::instance->HudCreated());
  EXPECT_TRUE(Shown("Panel_Loader"));
  // Every element of the registry is in the layout with its kind, and every
  // button and toggle of the layout reaches a handler of the HUD.
  for (const std::string& line : log_.lines)
    EXPECT_EQ(line.find("HUD element"), std::string::npos) << line;
  for (const HudEntry& e : kHudRegistry)
    EXPECT_NE(engine_.scene().Find(e.name), nullptr) << e.name;
  int bound = 0;
  for (const auto& o : engine_.scene().objects()) {
    if (const auto* b = o->GetComponent<engine::Button>(); b && !b->on_click.empty()) {
      EXPECT_TRUE(engine::UiHandlers::Shared().FindClick(b->on_click)) << o->name();
      ++bound;
    }
    if (const auto* t = o->GetComponent<engine::Toggle>(); t && !t->on_value_changed.empty()) {
      EXPECT_TRUE(engine::UiHandlers::Shared().FindChange(t->on_value_changed)) << o->name();
      ++bound;
    }
  }
  EXPECT_GE(bound, 30);
  EXPECT_EQ(Anchored("Panel_Settings"), Vec2(0.0f, 1500.0f));
  EXPECT_EQ(Anchored("Panel_Credits"), Vec2(-1000.0f, 0.0f));
  EXPECT_EQ(Anchored("Panel_Pause"), Vec2(1000.0f, 0.0f));
  // The score bar's lower edge, in world units, is below the top of the view.
  const float top = hud().TopBarWorldHeight();
  EXPECT_GT(top, 0.0f);
  EXPECT_LT(top, 5.0f);
  EXPECT_FLOAT_EQ(hud().CameraSizeHeight(), 10.0f);
  EXPECT_FLOAT_EQ(hud().CameraSizeHalfWidth(), 5.0f * 720.0f / 1280.0f);
  // Not the browser: the store links are hidden, the share button stays.
  EXPECT_FALSE(Shown("ButtonMainMenu_GooglePlay"));
  EXPECT_FALSE(Shown("ButtonResume_AppStore"));

  // The studio logo fades in over 2.5 s on the loading screen.
  auto logo_alpha = [&] {
    const engine::SceneObject* logo = engine_.scene().Find("Img_Logo_QUOR");
    if (const auto* image = logo->GetComponent<engine::Image>()) return image->color.a;
    return logo->GetComponent<engine::SpriteRenderer>()->color.a;
  };
  Frames(2);
  EXPECT_LT(logo_alpha(), 0.6f);
  Seconds(2.6f);
  EXPECT_EQ(logo_alpha(), 1.0f);

  ToMainMenu();
  EXPECT_FALSE(Shown("Panel_Loader"));
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kMain);
  EXPECT_EQ(Anchored("Panel_MainMenu"), Vec2(0.0f, 0.0f));
  EXPECT_TRUE(Shown("ButtonMainMenu_ShareSocial"));
}

TEST(HudWebBuild, StoreLinksReplaceTheShareButtons) {
  HudFixture web({.web_build = true});
  web.Frames(1);
  EXPECT_TRUE(web.Shown("ButtonMainMenu_GooglePlay"));
  EXPECT_TRUE(web.Shown("ButtonMainMenu_AppStore"));
  EXPECT_FALSE(web.Shown("ButtonMainMenu_ShareSocial"));
  // Without the share buttons the others close up about the middle: the
  // pair's outer edges are as far from the centre on either side.
  const auto edges = [&](std::string_view left, std::string_view right) {
    const engine::SceneObject* lo = web.engine_.scene().Find(left);
    const auto* l = lo->GetComponent<engine::RectTransform>();
    const auto* r = web.engine_.scene().Find(right)->GetComponent<engine::RectTransform>();
    const auto panel = lo->parent()->GetComponent<engine::RectTransform>()->WorldCorners();
    const float middle = (panel[0].x + panel[2].x) * 0.5f;  // panels may be parked
    return std::pair{l->WorldCorners()[0].x - middle, r->WorldCorners()[2].x - middle};
  };
  for (const auto& [left, right] : {std::pair{"ButtonMainMenu_Settings", "ButtonMainMenu_Themes"},
                                    std::pair{"ButtonResume_BackButton", "ButtonResume_Retry"}}) {
    const auto [from, to] = edges(left, right);
    EXPECT_NEAR(from, -to, 0.05f) << left << " and " << right;
  }
}

// Which sliding panel is between its rest and the screen in this frame.
struct SlideWatch {
  static constexpr std::array<std::string_view, 3> kPanels = {"Panel_MainMenu", "Panel_Settings",
                                                              "Panel_Language"};
  std::vector<std::string_view> order;  // a panel each time it starts moving
  int most_at_once = 0;
  std::array<Vec2, 3> last{};

  void Start(HudFixture& f) {
    for (std::size_t i = 0; i < kPanels.size(); ++i)
      last[i] = f.Anchored(kPanels[i]);
  }
  void Sample(HudFixture& f) {
    int moving = 0;
    for (std::size_t i = 0; i < kPanels.size(); ++i) {
      const Vec2 p = f.Anchored(kPanels[i]);
      const bool moves = !(p == last[i]);
      if (moves) ++moving;
      if (moves && !was_moving[i]) order.push_back(kPanels[i]);
      was_moving[i] = moves;
      last[i] = p;
    }
    most_at_once = std::max(most_at_once, moving);
  }
  std::array<bool, 3> was_moving{};
};

TEST_F(HudNavigation, SettingsLanguageBackBackSlidesOneAtATime) {
  ToMainMenu();
  SlideWatch watch;
  watch.Start(*this);
  auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      Frames(1);
      watch.Sample(*this);
    }
  };

  TapOn("ButtonMainMenu_Settings");
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kSettings);  // before any slide ran
  EXPECT_EQ(Anchored("Panel_Settings"), Vec2(0.0f, 1500.0f));
  run(1.1f);
  EXPECT_EQ(Anchored("Panel_Settings"), Vec2(0.0f, 0.0f));
  EXPECT_EQ(engine_.scene().Find("Panel_Audio")->parent()->name(), "Panel_Settings");
  EXPECT_TRUE(Shown("ButtonAudio_Sound"));

  TapOn("ButtonSettings_Language");
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kLanguage);
  EXPECT_FALSE(Shown("Panel_Audio"));  // the audio buttons leave at once
  run(1.1f);
  TapOn("ButtonLanguage_BackButton");
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kSettings);
  run(1.1f);
  TapOn("ButtonSettings_BackButton");
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kMain);
  run(1.1f);

  EXPECT_EQ(watch.most_at_once, 1);
  EXPECT_EQ(watch.order,
            (std::vector<std::string_view>{"Panel_MainMenu", "Panel_Settings", "Panel_Settings",
                                           "Panel_Language", "Panel_Language", "Panel_Settings",
                                           "Panel_Settings", "Panel_MainMenu"}));
  EXPECT_EQ(Anchored("Panel_MainMenu"), Vec2(0.0f, 0.0f));
  EXPECT_EQ(Anchored("Panel_Language"), Vec2(1000.0f, 0.0f));
  using S = SoundEffect;
  EXPECT_EQ(sounds_, (std::vector<S>{S::kButton, S::kMenuOut, S::kMenuIn, S::kButton, S::kMenuOut,
                                     S::kMenuIn, S::kButton, S::kMenuOut, S::kMenuIn, S::kButton,
                                     S::kMenuOut, S::kMenuIn}));
}

TEST_F(HudNavigation, TheTwentyFirstSlideStoredWhileOneRunsIsDropped) {
  ToMainMenu();
  engine::SceneObject* go = engine_.scene().Find("Panel_Credits");
  auto* rt = go->GetComponent<engine::RectTransform>();
  for (int i = 1; i <= 21; ++i) {
    hud().StoreHudAnimation(go, rt, Vec2{}, Vec2{static_cast<float>(i), 0.0f}, 0.05f,
                            SoundEffect::kMenuIn);
  }
  std::vector<float> landed;
  for (int frame = 0; frame < 200; ++frame) {
    Frames(1);
    if (landed.empty() || landed.back() != rt->anchored_position.x)
      landed.push_back(rt->anchored_position.x);
  }
  // Each slide ends on its own target; the 21st never ran.
  std::set<float> targets;
  for (float x : landed)
    if (x == std::floor(x) && x >= 1.0f) targets.insert(x);
  EXPECT_EQ(targets.size(), 20u);
  EXPECT_EQ(*targets.rbegin(), 20.0f);
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kMenuIn), 20);
}

TEST_F(HudNavigation, TheBackKeyFollowsTheVisiblePanel) {
  // Loading screen: no panel is current, nothing happens.
  Frames(1);
  Back();
  EXPECT_FALSE(Shown("Panel_ExitGame"));

  ToMainMenu();
  Back();
  EXPECT_TRUE(Shown("Panel_ExitGame"));
  Back();  // again: the click plays and the dialog stays
  EXPECT_TRUE(Shown("Panel_ExitGame"));
  EXPECT_EQ(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kButton), 2);
  TapOn("ButtonIcon_KeepPlaying");
  EXPECT_FALSE(Shown("Panel_ExitGame"));
  EXPECT_EQ(game().state(), State::kMenu);

  // Settings, credits: back leads home step by step.
  TapOn("ButtonMainMenu_Settings");
  Seconds(1.1f);
  TapOn("ButtonSettings_Credits");
  Seconds(1.1f);
  Back();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kSettings);
  Seconds(1.1f);
  Back();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kMain);
  Seconds(1.1f);

  // A match: no pause before the start texts end; then pause, and continue
  // only once the pause has lasted a second.
  PlayerPrefsManager::saved_game_data().best_score_classic = 0;
  game().SetLevelBestPoints_Classic(100);
  hud().SetTutorialEnabled(false);
  TapOn("ButtonMainMenu_Classic");
  Frames(3);
  ASSERT_EQ(game().state_game(), StateGame::kStarting);
  Back();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kInGame);
  EXPECT_FALSE(hud().IsPaused());
  Seconds(3.1f);
  ASSERT_EQ(game().state_game(), StateGame::kPlaying);
  Back();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kInPause);
  Frames(2);
  EXPECT_EQ(game().state_game(), StateGame::kPausing);
  Seconds(0.5f);
  Back();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kInPause);
  Seconds(0.6f);
  Back();
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kInGame);
  Frames(1);
  EXPECT_EQ(game().state_game(), StateGame::kPlaying);
}

TEST_F(HudNavigation, TheAudioButtonsFollowTheirSwitchesAndTheLanguageButtonsTheTexts) {
  ToMainMenu();
  TapOn("ButtonMainMenu_Settings");
  Seconds(1.1f);
  const engine::Color grey = quor::ColorTable::ColorFloat(quor::GameColor::kGray);
  auto color = [&](const char* name) {
    return engine_.scene().Find(name)->GetComponent<engine::Image>()->color;
  };
  EXPECT_NE(color("ButtonAudio_Sound"), grey);
  sounds_.clear();
  TapOn("ButtonAudio_Sound");
  EXPECT_FALSE(AudioManager::instance->SoundEnabled());
  EXPECT_EQ(color("ButtonAudio_Sound"), grey);
  TapOn("ButtonAudio_Sound");
  EXPECT_TRUE(AudioManager::instance->SoundEnabled());
  EXPECT_NE(color("ButtonAudio_Sound"), grey);
  // The click is heard as sound goes off, not as it comes back on.
  EXPECT_EQ(sounds_, std::vector<SoundEffect>{SoundEffect::kButton});

  TapOn("ButtonSettings_Privacy");  // the page opens in the browser; the game goes on
  EXPECT_EQ(device().opened_urls.size(), 1u);
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kSettings);

  TapOn("ButtonSettings_Language");
  Seconds(1.1f);
  TapOn("ButtonLanguage_French");
  EXPECT_EQ(hud().Language(), "FR");
  EXPECT_EQ(TextOf("TextMP_Settings_Title"), LocalizationText::getText("settings"));
  EXPECT_NE(TextOf("TextMP_Settings_Title"), "Settings");
}

TEST_F(HudNavigation, ANewThemeLabelBlinksRedUntilThemesIsOpened) {
  hud().SetNewThemeAvailable(true);
  PlayerPrefsManager::saved_game_data().new_theme_available = true;
  ToMainMenu();
  EXPECT_TRUE(Shown("TextMP_MainMenu_NewTheme"));
  std::set<float> alphas;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    alphas.insert(TextColor("TextMP_MainMenu_NewTheme").a);
  }
  EXPECT_EQ(TextColor("TextMP_MainMenu_NewTheme").r, 1.0f);
  EXPECT_GE(alphas.size(), 10u);  // it fades out and back in, in tenths
  TapOn("ButtonMainMenu_Themes");
  EXPECT_FALSE(hud().NewThemeAvailable());
  EXPECT_FALSE(Shown("TextMP_MainMenu_NewTheme"));
  EXPECT_FALSE(engine_.motion().sequences().IsRunning(&hud(), "ManageNewThemeOnMainMenu"));
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kThemes);
}

}  // namespace

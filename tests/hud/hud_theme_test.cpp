// The theme's look on the interface and the themes panel, driven through the
// game's own start-up, layout and button taps.
#include <array>
#include <string>
#include <vector>

#include "hud/localization/localization_text.h"
#include "hud/manager/button_scroll_view.h"
#include "hud/manager/readable_outline.h"
#include "hud_fixture.h"
#include "platform/resources/resources.h"
#include "platform/ui/button.h"
#include "themes/colors/color_table.h"
#include "themes/fonts/font_manager.h"

namespace {

using quor::GameColor;
using quor::ThemeType;

// The order follows the numeric values of ThemeType: the fresh-install test checks that button i
// carries static_cast<ThemeType>(i), and the download test turns a theme into its button with the
// same cast. Index 3 is therefore Xmas and 5 is Night, and moving an entry breaks those lookups.
constexpr std::array<const char*, 9> kButtonNames = {
    "Button_ScrollView_Daylight", "Button_ScrollView_Halloween", "Button_ScrollView_Cotton Candy",
    "Button_ScrollView_Xmas",     "Button_ScrollView_Raining",   "Button_ScrollView_Night",
    "Button_ScrollView_Tv80s",    "Button_ScrollView_Pulp",      "Button_ScrollView_Sunset"};

// The expected value is read from the colour table, so a changed table entry does not break the
// tests, while a wrongly chosen entry does. The checks are non-fatal, so a mismatch reports each
// channel that differs, with the element's name, and the test goes on.
void ExpectColor(engine::Color actual, GameColor expected, const std::string& what) {
  const engine::Color e = quor::ColorTable::ColorFloat(expected);
  EXPECT_NEAR(actual.r, e.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, e.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, e.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, e.a, 1e-4f) << what;
}

class HudThemeTest : public ::testing::Test, public HudFixture {
 protected:
  // Records that earn every theme, so the intro builds all nine unlocked.
  void EarnEveryTheme() {
    // Themes are earned in two ways, so both records are needed. The price texts tested below ask
    // for points (500 for Halloween, 1000 for Christmas) or combos (5 for Cotton Candy, 20 for
    // Sunset), and 5000 points with 30 combos exceed them. Call this before ToMainMenu, because
    // the buttons are built during start-up.
    SavedGameData& saved = PlayerPrefsManager::saved_game_data();
    saved.best_score_classic = 5000;
    saved.best_combo_arcade = 30;
  }
  engine::SceneObject& Find(std::string_view name) {
    engine::SceneObject* o = engine_.scene().Find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  engine::TextLabel& Label(std::string_view name) {
    return *Find(name).GetComponent<engine::TextLabel>();
  }
  std::string SpriteName(std::string_view element) {
    const auto* image = Find(element).GetComponent<engine::Image>();
    return image && image->sprite ? image->sprite->name : std::string("<none>");
  }
  // The nine theme buttons have children of the same names, so a scene-wide search for
  // "BSV_ImageLock" could not tell them apart. The search finds the button by its unique name
  // first and then looks inside it.
  engine::SceneObject& Child(std::string_view button, std::string_view child) {
    engine::SceneObject* c = Find(button).FindChild(child);
    EXPECT_NE(c, nullptr) << button << " / " << child;
    return *c;
  }
  bool ChildShown(std::string_view button, std::string_view child) {
    return Child(button, child).ActiveInHierarchy();
  }
  // Reads the flag instead of tapping, so a button can be checked while the themes panel is
  // closed, as the test of records earned in play does from the main menu.
  bool Pressable(std::string_view button) {
    return Find(button).GetComponent<engine::Button>()->interactable;
  }
  // Needs the main menu to be on screen, since it goes through the menu's own button. A failed
  // ASSERT here leaves this helper only; the calling test carries on.
  void OpenThemesPanel() {
    TapOn("ButtonMainMenu_Themes");
    Seconds(1.2f);  // the main menu slides out, the themes panel in
    ASSERT_EQ(hud().CurrentMenuPanel(), Panel::kThemes);
    // Drops what was recorded on the way here, so that a test can compare sounds_ with exactly the
    // sounds its own taps cause.
    sounds_.clear();
  }
  // The theme really in force, as the theme manager holds it. It can differ from hud().Theme(),
  // which keeps the last choice even when that theme is locked.
  ThemeType Current() { return ThemeManager::instance->CurrentTheme()->Type(); }
  bool BackgroundShown(ThemeType t) {
    return Shown(std::string("Background-") + std::string(quor::ThemeTypeName(t)));
  }
};

// What a player sees once a theme is in force: one row per theme, the
// colours from the theme catalogue, the tiles from its asset maps.
TEST_F(HudThemeTest, ThePutInForceThemePaintsTheNamedElements) {
  // Title and tint are the same colour in each row but Night's, so the Night row is the one that
  // catches the two being swapped.
  struct Case {
    ThemeType theme;
    GameColor title;          // panel titles
    GameColor tint;           // menu buttons
    GameColor other_outline;  // outlined texts other than the score counters
    float other_width;
    const char* background_tile;
    const char* heart;
    const char* fonts;  // the theme's font configuration
  };
  // Tile and font names cannot be derived from the theme's name: Raining takes the night
  // background with the regular heart, Night takes the Halloween heart, and Sunset uses the
  // Regular font configuration. That is why each row spells them out.
  const Case cases[] = {
      {ThemeType::kDay, GameColor::kBlueButtonDay, GameColor::kBlueButtonDay, GameColor::kBlack,
       0.1f, "ui_regular_background_tile", "ui_regular_score_heart", "HudLocalConfig_DayLight"},
      {ThemeType::kHalloween, GameColor::kGreenBush, GameColor::kGreenBush, GameColor::kWhite, 0.2f,
       "ui_halloween_background_tile", "ui_halloween_score_heart", "HudLocalConfig_Halloween"},
      {ThemeType::kRaining, GameColor::kRainingGray, GameColor::kRainingGray, GameColor::kWhite,
       0.2f, "ui_night_background_tile", "ui_regular_score_heart", "HudLocalConfig_Raining"},
      {ThemeType::kNight, GameColor::kPurpleNeonNight, GameColor::kNightBlue3, GameColor::kWhite,
       0.2f, "ui_night_background_tile", "ui_halloween_score_heart", "HudLocalConfig_Night"},
      {ThemeType::kSunset, GameColor::kBlueButtonSunset, GameColor::kBlueButtonSunset,
       GameColor::kWine, 0.1f, "ui_sunset_background_tile", "ui_sunset_score_heart",
       "HudLocalConfig_Regular"},
  };
  EarnEveryTheme();
  ToMainMenu();
  // This has to come before the loop. The tutorial box is among the tinted images compared on all
  // four channels, and a locked box has an alpha of 0.5, which would fail against the full tint.
  hud().SetTutorialInteractable(true);  // a locked switch is dimmed (below)
  for (const Case& c : cases) {
    const std::string name(quor::ThemeTypeName(c.theme));
    SCOPED_TRACE(name);
    // The themes follow one another on the same HUD, so each pass also shows that nothing of the
    // previous theme's look is left behind.
    hud().SetTheme(c.theme);
    // Fatal, because the colour and tile checks below would only repeat the same failure if the
    // theme had not changed.
    ASSERT_EQ(Current(), c.theme);
    EXPECT_EQ(hud().Theme(), c.theme);
    EXPECT_EQ(FontManager::CurrentFont(), c.fonts);

    // These panels are closed while the main menu shows. A repaint has to reach them too, or they
    // would open in the old colours.
    for (const char* title : {"TextMP_Settings_Title", "TextMP_Themes_Title", "TextMP_Pause_Title"})
      ExpectColor(TextColor(title), c.title, title);
    for (const char* button :
         {"ButtonMainMenu_Classic", "ButtonSettings_Credits", "ButtonPauseFlow_Quit",
          "ButtonIcon_Exit", "Settings_ToggleTutorial_Box", "ButtonAudio_Music"})
      ExpectColor(ImageColor(button), c.tint, button);
    // The tint goes on the button's image; the label on top of it stays white in each of the five
    // themes.
    ExpectColor(TextColor("TextMP_Button_Classic"), GameColor::kWhite, "classic label");

    // The score counters wear their own outline, every other outlined text
    // the theme's, unless that outline cannot carry the letters over what
    // lies behind them: then one that stands 3:1 against the face, wide.
    // (How the labels read on screen: the desktop readability test.)
    const auto expect_outline = [&](const char* text, GameColor color, float width) {
      SCOPED_TRACE(text);
      const engine::TextLabel& label = Label(text);
      // Colour and width must both match exactly. A label in the theme's colour but with a wider
      // stroke counts as replaced and has to pass the checks in the branch below.
      const bool theirs = label.outline_color() == quor::ColorTable::ColorFloat(color) &&
                          label.outline_width() == width;
      if (!theirs) {
        // Widened, and in the theme's colour where that carries the letters.
        EXPECT_TRUE(label.outline_color() == quor::ColorTable::ColorFloat(color) ||
                    label.outline_color() == hud_look::kDarkOutline ||
                    label.outline_color() == hud_look::kLightOutline);
        EXPECT_GE(label.outline_width(), hud_look::kMinOutlineWidth);
      }
      // True when the label wears the outline the caller named. The callers add the results up,
      // each true counting as 1.
      return theirs;
    };
    // The branch for replaced outlines accepts three colours, so a HUD that replaced all of them
    // would pass label by label. Counting the untouched ones and asking for at least one closes
    // that gap.
    int themes_own = 0;
    for (const char* score : {"TextMP_Score_Points", "TextMP_Score_Time"})
      themes_own += expect_outline(score, GameColor::kWhite, 0.2f);
    for (const char* other : {"TextMP_Exit_Question", "TextMP_Resume_FinalScore",
                              "TextMP_InGame_RecordPoints", "TextMP_Text_Settings_Tutorial"})
      themes_own += expect_outline(other, c.other_outline, c.other_width);
    EXPECT_GT(themes_own, 0) << "every outline replaced";

    EXPECT_EQ(SpriteName("Panel_Background"), c.background_tile);
    for (const char* heart : {"HeartRightImage", "HeartMidImage", "HeartLeftImage"}) {
      EXPECT_EQ(SpriteName(heart), c.heart) << heart;
      const engine::Color shown = ImageColor(heart);  // the sprite's own colours
      // With channels from 0 to 1 the sum reaches 4 only for opaque white, which leaves the
      // sprite's colours as drawn. A tinted or half-transparent heart gives less, for example 3.5
      // at an alpha of 0.5.
      EXPECT_EQ(shown.r + shown.g + shown.b + shown.a, 4.0f) << heart;
    }

    // Every text takes the font and material of its role in the theme's fonts.
    for (const auto& [text, role] :
         {std::pair{"TextMP_Settings_Title", quor::HudElement::kTitle},
          std::pair{"TextMP_Score_Points", quor::HudElement::kScore},
          std::pair{"TextMP_Button_Classic", quor::HudElement::kButtonText},
          std::pair{"TextMP_InGame_GameOver", quor::HudElement::kGameOver}}) {
      // Read inside the loop, because the font for a role depends on the theme just put in force.
      // The null check comes before the comparison, since a label without a font would otherwise
      // equal a missing role font and pass.
      const auto font = FontManager::ElementFont(role);
      ASSERT_NE(font, nullptr) << text;
      EXPECT_EQ(Label(text).font(), font) << text;
      EXPECT_EQ(Label(text).material(), FontManager::ElementMaterial(role)) << text;
    }
  }
}

// Which outline a label wears over its backdrop (colours as sRGB).
TEST(ReadableOutline, KeepsTheThemesOutlineWhereItCarriesAndReplacesItWhereNot) {
  using hud_look::Outline;
  const engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1}, light_orange{1, 0.75f, 0.4f, 1},
      navy_sky{0.05f, 0.07f, 0.2f, 1}, night_blue{0.1f, 0.2f, 0.5f, 1};
  // The first three values go into ReadableOutline; the two want fields are the outline expected
  // back.
  struct Case {
    const char* what;
    engine::Color face, backdrop;
    Outline given;
    engine::Color want_color;
    float want_width;
  };
  // The first row has black on white, the strongest contrast there is, so even a white outline
  // that vanishes into the backdrop is kept at 0.1. By the usual WCAG formula light orange on
  // white and the dark blue on navy each reach only about 1.6:1. There the outline must carry the
  // letters: it is widened to the minimum, and its colour is kept only if it stands out, as black
  // does on white but white does not.
  const Case cases[] = {
      {"a face that stands alone keeps a hairline", black, white, {white, 0.1f}, white, 0.1f},
      {"light orange on a white panel: its black outline, widened",
       light_orange,
       white,
       {black, 0.1f},
       black,
       hud_look::kMinOutlineWidth},
      {"light orange on a white panel: a white outline gives way to the dark",
       light_orange,
       white,
       {white, 0.2f},
       hud_look::kDarkOutline,
       hud_look::kMinOutlineWidth},
      {"dark blue on a navy sky: the light outline",
       night_blue,
       navy_sky,
       {hud_look::kDarkOutline, 0.3f},
       hud_look::kLightOutline,
       hud_look::kMinOutlineWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outline got = hud_look::ReadableOutline(c.face, c.given, c.backdrop);
    EXPECT_EQ(got.color, c.want_color);
    EXPECT_FLOAT_EQ(got.width, c.want_width);
  }
  // The two ends of the contrast scale: (1 + 0.05) / (0 + 0.05) = 21 for black against white, and
  // 1 for a colour against itself.
  EXPECT_NEAR(hud_look::ContrastRatio(black, white), 21.0, 1e-6);
  EXPECT_NEAR(hud_look::ContrastRatio(white, white), 1.0, 1e-6);
}

// The tutorial switch shows each of its states: locked (dimmed, a padlock),
// on (a check), off (an empty well), in the theme's tint.
TEST_F(HudThemeTest, TheTutorialSwitchShowsLockedOnAndOff) {
  // The switch is operated by real taps, so the settings panel has to be opened and given time to
  // slide in first.
  ToMainMenu();
  TapOn("ButtonMainMenu_Settings");
  Seconds(1.2f);
  const engine::Color tint = quor::ColorTable::ColorFloat(GameColor::kBlueButtonDay);
  // Exactly one of the three marks shows in each state, so each expected look also checks that the
  // other two are hidden.
  struct Look {
    bool lock, check, well;
    float alpha;
  };
  const auto expect = [&](Look want, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(Shown("Settings_ToggleTutorial_Lock"), want.lock);
    EXPECT_EQ(Shown("Settings_ToggleTutorial_Check"), want.check);
    EXPECT_EQ(Shown("Settings_ToggleTutorial_Well"), want.well);
    const engine::Color box = ImageColor("Settings_ToggleTutorial_Box");
    EXPECT_FLOAT_EQ(box.r, tint.r);
    // Alpha is checked apart from the tint because it carries the state: 0.5 while locked, 1 once
    // the switch can be used.
    EXPECT_FLOAT_EQ(box.a, want.alpha);
  };
  expect({true, false, false, 0.5f}, "fresh game: locked");
  TapOn("Settings_ToggleTutorial_Box");  // a locked switch ignores the tap
  expect({true, false, false, 0.5f}, "locked, tapped");
  // Unlocking leaves the setting itself alone: the tutorial is still on, so the check appears in
  // place of the padlock.
  hud().AllowDeactivateTutorial();
  expect({false, true, false, 1.0f}, "usable and on");
  TapOn("Settings_ToggleTutorial_Box");
  // The same tap that did nothing while locked now changes the setting, so the HUD's value is
  // checked along with the picture.
  EXPECT_FALSE(hud().TutorialEnabled());
  expect({false, false, true, 1.0f}, "switched off");
  // Day is already in force here, so the call changes no theme and only paints again. A repaint
  // that reset the box or its marks would show in the next line.
  hud().SetTheme(ThemeType::kDay);  // a repaint keeps the state's look
  expect({false, false, true, 1.0f}, "repainted");
}

TEST_F(HudThemeTest, TheSavedThemeIsInForceWhenTheMenuOpens) {
  EarnEveryTheme();
  // Written before ToMainMenu, because start-up is what reads the saved theme; no SetTheme call
  // follows in this test.
  PlayerPrefsManager::saved_game_data().current_theme = ThemeType::kNight;
  ToMainMenu();
  EXPECT_EQ(Current(), ThemeType::kNight);
  EXPECT_TRUE(BackgroundShown(ThemeType::kNight));
  // The glow is a camera effect, not a colour, so this shows that start-up brings in the whole
  // theme and not just the interface's paint.
  EXPECT_TRUE(engine_.main_camera()->effects().Get(engine::CameraEffectKind::kGlow).enabled());
  // Night is a good theme for this test because its title colour and its button tint differ, so
  // both paths are seen to work.
  ExpectColor(TextColor("TextMP_Resume_Title"), GameColor::kPurpleNeonNight, "title");
  ExpectColor(ImageColor("ButtonMainMenu_Themes"), GameColor::kNightBlue3, "tint");
  // The buttons were built before the first repaint, so they wear it too.
  ExpectColor(ImageColor(kButtonNames[0]), GameColor::kNightBlue3, "daylight button");
  EXPECT_TRUE(ChildShown(kButtonNames[5], "BSV_ImageEnabled"));
  EXPECT_FALSE(ChildShown(kButtonNames[0], "BSV_ImageEnabled"));
}

TEST_F(HudThemeTest, ALockedThemeLeavesTheThemeInForceButIsRemembered) {
  ToMainMenu();  // a fresh install: only Daylight is open
  hud().SetTheme(ThemeType::kNight);
  // The choice and the theme in force part ways here: the HUD keeps Night as chosen, while the
  // theme manager stays on Day and the interface keeps Day's colours and tile.
  EXPECT_EQ(hud().Theme(), ThemeType::kNight);
  EXPECT_EQ(Current(), ThemeType::kDay);
  ExpectColor(TextColor("TextMP_Settings_Title"), GameColor::kBlueButtonDay, "title");
  EXPECT_EQ(SpriteName("Panel_Background"), "ui_regular_background_tile");
}

TEST_F(HudThemeTest, FreshInstallBuildsNineButtonsLockedButDaylight) {
  ToMainMenu();
  const auto& list = hud().ThemeButtons();
  ASSERT_EQ(list.size(), 9u);
  // Start-up has already filled the list, so this second call must add nothing. If it built the
  // buttons again, the content would hold 18 children and the size check below would fail.
  hud().CreateThemesInPanel();  // the list is built once only
  const engine::SceneObject& content = Find("SV_ThemesContent");
  ASSERT_EQ(content.children().size(), 9u);
  // Ties three orders together: the HUD's button list, the children of the scroll content and the
  // values of ThemeType. Other tests rely on them agreeing when they use an index for a theme.
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(kButtonNames[i]);
    ASSERT_NE(list[i], nullptr);
    EXPECT_EQ(list[i]->theme()->Type(), static_cast<ThemeType>(i));
    EXPECT_EQ(content.children()[i]->name(), kButtonNames[i]);
    const bool day = i == 0;
    EXPECT_EQ(Pressable(kButtonNames[i]), day);
    EXPECT_EQ(ChildShown(kButtonNames[i], "BSV_ImageLock"), !day);
    // The two texts take turns: a locked button shows name and price in one label, an open one
    // shows the plain name in another.
    EXPECT_EQ(ChildShown(kButtonNames[i], "TextMP_ThemePriceAndName"), !day);
    EXPECT_EQ(ChildShown(kButtonNames[i], "TextMP_ThemeName"), day);
    // The mark belongs to the theme in force, not to open themes in general. On a fresh install
    // the two coincide; the test of records earned in play has an open theme without the mark.
    EXPECT_EQ(ChildShown(kButtonNames[i], "BSV_ImageEnabled"), day);
  }
  // The preview shows each theme's own background.
  EXPECT_EQ(SpriteName("BSV_BkgndGradient"), "hgradient_day");
  // The gradient lies one level deeper, under its mask, and each button has one of the same name.
  // Going through Night's own button makes sure its preview is the one examined.
  const auto* night_preview = Child(kButtonNames[5], "BSV_BkgndGradientMask")
                                  .FindChild("BSV_BkgndGradient")
                                  ->GetComponent<engine::Image>();
  // Index 5 is Night. The pointers are compared, so the preview must use the pool's own sprite for
  // that theme and not merely one that looks alike.
  EXPECT_EQ(night_preview->sprite.get(), PoolManager::instance->SpriteBkgndThemeRef(5));

  EXPECT_EQ(TextOf("TextMP_ThemeName"), "Daylight");
  // Returns the whole label: the theme's name, a line break and then the condition, which is
  // worded differently for points and for combos.
  const auto price = [&](int i) {
    return Child(kButtonNames[static_cast<std::size_t>(i)], "TextMP_ThemePriceAndName")
        .GetComponent<engine::TextLabel>()
        ->text();
  };
  EXPECT_EQ(price(1), "Halloween\nUnlocks at 500 points");
  EXPECT_EQ(price(2), "Cotton Candy\nUnlocks at 5 combos");
  // The badge on the padlock tells points from combos.
  EXPECT_TRUE(ChildShown(kButtonNames[1], "BSV_ImagePricePoints"));
  // Each badge is checked both ways, since showing both on one padlock would also satisfy a test
  // that looked only for the right one.
  EXPECT_FALSE(ChildShown(kButtonNames[1], "BSV_ImagePriceCombos"));
  EXPECT_TRUE(ChildShown(kButtonNames[2], "BSV_ImagePriceCombos"));
  EXPECT_FALSE(ChildShown(kButtonNames[2], "BSV_ImagePricePoints"));
  ExpectColor(
      Child(kButtonNames[1], "TextMP_ThemePriceAndName").GetComponent<engine::TextLabel>()->color(),
      GameColor::kBlack, "price text");
  ExpectColor(Child(kButtonNames[1], "BSV_ImageLock").GetComponent<engine::Image>()->color,
              GameColor::kBlack, "padlock");
}

TEST_F(HudThemeTest, PressingALockedButtonDoesNothing) {
  ToMainMenu();
  OpenThemesPanel();
  TapOn(kButtonNames[1]);
  Frames(2);
  EXPECT_EQ(Current(), ThemeType::kDay);
  // OpenThemesPanel emptied the list, so an empty list here means that the tap on the locked
  // button made no sound at all.
  EXPECT_TRUE(sounds_.empty());
  EXPECT_TRUE(BackgroundShown(ThemeType::kDay));
  EXPECT_TRUE(ChildShown(kButtonNames[0], "BSV_ImageEnabled"));
}

TEST_F(HudThemeTest, PressingAnUnlockedButtonPutsItsThemeInForce) {
  EarnEveryTheme();
  ToMainMenu();
  OpenThemesPanel();
  TapOn(kButtonNames[3]);  // Xmas
  EXPECT_EQ(Current(), ThemeType::kXMas);
  // Comparing the whole list asks for one button sound and nothing else; a second sound from the
  // theme change would fail.
  EXPECT_EQ(sounds_, std::vector<SoundEffect>{SoundEffect::kButton});
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kThemes);  // the panel stays open
  EXPECT_TRUE(BackgroundShown(ThemeType::kXMas));
  EXPECT_FALSE(BackgroundShown(ThemeType::kDay));
  // Held by reference and asked again after each tap, so the later checks see the camera's current
  // effects and not those of this moment.
  const auto& effects = engine_.main_camera()->effects();
  EXPECT_TRUE(effects.Get(engine::CameraEffectKind::kSnow).enabled());

  // The mark moves, and every unlocked button wears the new tint.
  EXPECT_FALSE(ChildShown(kButtonNames[0], "BSV_ImageEnabled"));
  EXPECT_TRUE(ChildShown(kButtonNames[3], "BSV_ImageEnabled"));
  ExpectColor(Child(kButtonNames[3], "BSV_ImageEnabled").GetComponent<engine::Image>()->color,
              GameColor::kGreenAcid, "mark");
  // All nine buttons are open here, and each must take the tint of the theme in force rather than
  // that of the theme it offers.
  for (const char* button : kButtonNames)
    ExpectColor(ImageColor(button), GameColor::kXmasGreenTree, button);
  ExpectColor(TextColor("TextMP_Themes_Title"), GameColor::kXmasGreenTree, "title");

  // Pressing it again only repaints.
  TapOn(kButtonNames[3]);
  // Choosing the theme already in force must not switch it off: the theme, its snow and its mark
  // all stay.
  EXPECT_EQ(Current(), ThemeType::kXMas);
  EXPECT_TRUE(effects.Get(engine::CameraEffectKind::kSnow).enabled());
  EXPECT_TRUE(ChildShown(kButtonNames[3], "BSV_ImageEnabled"));

  // Back to a theme with no effects: the snow stops.
  TapOn(kButtonNames[0]);
  EXPECT_EQ(Current(), ThemeType::kDay);
  EXPECT_FALSE(effects.Get(engine::CameraEffectKind::kSnow).enabled());
  EXPECT_TRUE(BackgroundShown(ThemeType::kDay));
  EXPECT_FALSE(BackgroundShown(ThemeType::kXMas));
}

TEST_F(HudThemeTest, RecordsEarnedInPlayTurnTheButtonWhenTheMenuReturns) {
  ToMainMenu();
  // A Classic match of 600 points, then back to the main menu.
  game().SetLevelBestPoints_Classic(600);
  // Raising the record alone is not what this test relies on: the trip to settings and back makes
  // the main menu return, and the checks that follow look at the buttons after that return. 600
  // points pass Halloween's 500, while Cotton Candy asks for combos and stays locked.
  TapOn("ButtonMainMenu_Settings");
  Seconds(1.2f);
  TapOn("ButtonSettings_BackButton");
  Seconds(1.2f);
  ASSERT_EQ(hud().CurrentMenuPanel(), Panel::kMain);
  // The notice stays up until the player opens the themes panel; the same question is asked again
  // after OpenThemesPanel and must then give false.
  EXPECT_TRUE(hud().NewThemeAvailable());
  EXPECT_TRUE(Shown("TextMP_MainMenu_NewTheme"));

  const char* halloween = kButtonNames[1];
  // The button has already turned although the themes panel has not been opened since the record
  // was set.
  EXPECT_TRUE(Pressable(halloween));
  EXPECT_TRUE(ChildShown(halloween, "TextMP_ThemeName"));
  EXPECT_EQ(Child(halloween, "TextMP_ThemeName").GetComponent<engine::TextLabel>()->text(),
            "Halloween");
  // The enabled mark is among the hidden children: Halloween is now open but Day is still in
  // force.
  for (const char* gone :
       {"BSV_ImageLock", "BSV_ImageEnabled", "TextMP_ThemePriceAndName", "BSV_ImagePricePoints"})
    EXPECT_FALSE(ChildShown(halloween, gone)) << gone;
  ExpectColor(ImageColor(halloween), GameColor::kBlueButtonDay, "tint");
  EXPECT_FALSE(ThemeManager::instance->ThemeInfo(1)->Locked());
  EXPECT_FALSE(ThemeManager::instance->ThemeInfo(1)->HasToBeUnlocked());
  // Cotton Candy is still out of reach.
  EXPECT_FALSE(Pressable(kButtonNames[2]));

  OpenThemesPanel();
  EXPECT_FALSE(hud().NewThemeAvailable());
  TapOn(halloween);
  EXPECT_EQ(Current(), ThemeType::kHalloween);
  EXPECT_TRUE(ChildShown(halloween, "BSV_ImageEnabled"));
  EXPECT_FALSE(ChildShown(kButtonNames[0], "BSV_ImageEnabled"));
}

TEST_F(HudThemeTest, ALanguageChangeRetranslatesNamesAndPrices) {
  SavedGameData& saved = PlayerPrefsManager::saved_game_data();
  // 600 lies between Halloween's 500 and Christmas's 1000, so one run shows both kinds of label:
  // plain names on open buttons and prices on locked ones.
  saved.best_score_classic = 600;  // Halloween open, the rest locked
  ToMainMenu();
  // The prices cover both wordings, points for Christmas and combos for Sunset, since each
  // language has its own sentence for either.
  struct Case {
    const char* language;
    const char* day;
    const char* halloween;
    const char* xmas_price;
    const char* sunset_price;
  };
  // The last row returns to English from Japanese, so a label that could be translated only once
  // would be caught.
  const Case cases[] = {
      {"ES", "Día soleado", "Halloween", "Navidad\nSe desbloquea con 1000 puntos",
       "Atardecer\nSe desbloquea con 20 combos"},
      {"FR", "Plein soleil", "Halloween", "Noël\nDébloqué à 1000 points",
       "Crépuscule\nDébloqué à 20 combos"},
      {"JP", "晴れの日", "ハロウィン", "クリスマス\n解放条件： 1000 ポイント",
       "夕焼け\n解放条件： 20 コンボ"},
      {"EN", "Daylight", "Halloween", "Christmas\nUnlocks at 1000 points",
       "Sunset\nUnlocks at 20 combos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    hud().SetLanguage(c.language);
    // Fetches the label again on each call, so it reads the text as it stands after the language
    // change.
    const auto text = [&](int i, const char* child) {
      return Child(kButtonNames[static_cast<std::size_t>(i)], child)
          .GetComponent<engine::TextLabel>()
          ->text();
    };
    EXPECT_EQ(text(0, "TextMP_ThemeName"), c.day);
    EXPECT_EQ(text(1, "TextMP_ThemeName"), c.halloween);
    EXPECT_EQ(text(3, "TextMP_ThemePriceAndName"), c.xmas_price);
    EXPECT_EQ(text(8, "TextMP_ThemePriceAndName"), c.sunset_price);
  }
}

}  // namespace

// The browser fetches the other themes' music and type faces after the first
// menu: a theme chosen before they arrive waits, its button saying so, and
// comes into force by itself once they are there.
TEST_F(HudThemeTest, AThemeStillDownloadingWaitsWithItsButtonShowingIt) {
  EarnEveryTheme();
  ToMainMenu();
  OpenThemesPanel();
  engine::Resources& resources = engine::Resources::Shared();
  // One type face and one piece of music that Xmas needs are marked as still to come. This is done
  // after the panel is open, so that only the tap below meets the missing files.
  resources.AwaitLater({"Fonts/Lobster", "Audio/music/Jingle Bells Full Loop"});
  // Taken before the tap, so the dimming and its end can be measured against the button's own
  // alpha instead of a fixed number.
  const float alpha = ImageColor(kButtonNames[3]).a;
  TapOn(kButtonNames[3]);  // Xmas
  Frames(2);
  EXPECT_EQ(Current(), ThemeType::kDay);
  // The tap is accepted and heard at once; only the theme change is put off.
  EXPECT_EQ(sounds_, std::vector<SoundEffect>{SoundEffect::kButton});
  // Becomes true because a theme is now waiting for these files. Awaited files alone do not set
  // it, as the last test of this file shows.
  EXPECT_TRUE(resources.LaterWanted());
  EXPECT_EQ(Child(kButtonNames[3], "TextMP_ThemeName").GetComponent<engine::TextLabel>()->text(),
            "Christmas ...");
  EXPECT_LT(ImageColor(kButtonNames[3]).a, alpha);

  resources.LaterArrived();
  // One frame without another tap is enough: the HUD remembers the waiting choice and puts it in
  // force itself.
  Frames(1);
  EXPECT_EQ(Current(), ThemeType::kXMas);
  EXPECT_TRUE(BackgroundShown(ThemeType::kXMas));
  EXPECT_EQ(Child(kButtonNames[3], "TextMP_ThemeName").GetComponent<engine::TextLabel>()->text(),
            "Christmas");
  EXPECT_NEAR(ImageColor(kButtonNames[3]).a, alpha, 1e-4f);
}

// A theme waits only for its own files. Sunset plays Day's music and sounds
// with the Regular type faces, Halloween its own music, pop and faces; a face
// counts with the faces it falls back on.
TEST_F(HudThemeTest, AThemeWaitsOnlyForItsOwnFiles) {
  EarnEveryTheme();
  ToMainMenu();
  OpenThemesPanel();
  engine::Resources& resources = engine::Resources::Shared();
  // The field waits says whether the theme must hold back while the files in awaited are still to
  // come.
  struct Case {
    std::vector<std::string> awaited;
    ThemeType theme;
    bool waits;
  };
  // The first row awaits eleven files and Sunset still comes at once, as none of them is its own.
  // The next rows await a single file each, so a failure points to the kind of file that was
  // misjudged: music, sound, type face, fallback face or font configuration.
  const std::vector<Case> cases = {
      // The browser's second part, as web/later.txt makes it.
      {{"Audio/music/One-eyed Maestro Loop Short", "Audio/music/Jingle Bells Full Loop",
        "Audio/sound/Sound_Halloween_BalloonDeath", "Fonts/Blankenburg", "Fonts/Comfortaa",
        "Fonts/ComicNeue", "Fonts/Dosis", "Fonts/DotGothic16", "Fonts/Lobster", "Fonts/ReggaeOne",
        "Logos/Icon 512x512"},
       ThemeType::kSunset,
       false},
      {{"Audio/music/One-eyed Maestro Loop Short"}, ThemeType::kHalloween, true},
      {{"Audio/sound/Sound_Halloween_BalloonDeath"}, ThemeType::kHalloween, true},
      {{"Fonts/ReggaeOne"}, ThemeType::kHalloween, true},  // only its Japanese texts'
      {{"Audio/sound/Sound_Halloween_BalloonDeath"}, ThemeType::kSunset, false},
      {{"Fonts/MotoyaMaruberi"}, ThemeType::kSunset, true},  // Quicksand's fallback
      {{"Languages/HudLocalConfig_Regular"}, ThemeType::kSunset, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kButtonNames[static_cast<size_t>(c.theme)]) + " awaiting " +
                 c.awaited.front());
    // This tap must find nothing awaited, or Day itself might be held back. The LaterArrived call
    // at the end of the previous round sees to that.
    TapOn(kButtonNames[0]);  // back to Day, in force before anything awaits
    Frames(2);
    ASSERT_EQ(Current(), ThemeType::kDay);
    resources.AwaitLater(c.awaited);
    // Read before the tap, while the label is still plain, so the expected waiting text is this
    // name with " ..." added.
    const std::string name = Child(kButtonNames[static_cast<size_t>(c.theme)], "TextMP_ThemeName")
                                 .GetComponent<engine::TextLabel>()
                                 ->text();
    TapOn(kButtonNames[static_cast<size_t>(c.theme)]);
    Frames(2);
    EXPECT_EQ(Current(), c.waits ? ThemeType::kDay : c.theme);
    EXPECT_EQ(Child(kButtonNames[static_cast<size_t>(c.theme)], "TextMP_ThemeName")
                  .GetComponent<engine::TextLabel>()
                  ->text(),
              c.waits ? name + " ..." : name);
    // Called for rows that did not wait as well: it clears the awaited files for the next round,
    // and the theme has to be in force afterwards in both cases.
    resources.LaterArrived();
    Frames(1);
    EXPECT_EQ(Current(), c.theme);
  }
}

TEST_F(HudThemeTest, ASavedThemeStillDownloadingKeepsTheLoadingScreen) {
  EarnEveryTheme();
  PlayerPrefsManager::saved_game_data().current_theme = ThemeType::kNight;
  engine::Resources& resources = engine::Resources::Shared();
  // Set before any time passes, so start-up meets the missing type face, which Night uses, when it
  // comes to the saved theme.
  resources.AwaitLater({"Fonts/Dosis"});
  Seconds(5.0f);
  // After five seconds the game is still in its intro and has not opened the menu in a substitute
  // look.
  EXPECT_EQ(GameManager::instance->state(), GameManager::State::kIntro);
  EXPECT_TRUE(resources.LaterWanted());
  resources.LaterArrived();
  ToMainMenu();
  EXPECT_EQ(Current(), ThemeType::kNight);
}

TEST_F(HudThemeTest, ASavedThemeWithItsFilesAtHandOpensTheMenuAtOnce) {
  EarnEveryTheme();
  PlayerPrefsManager::saved_game_data().current_theme = ThemeType::kSunset;
  engine::Resources& resources = engine::Resources::Shared();
  resources.AwaitLater({"Fonts/Dosis", "Audio/music/One-eyed Maestro Loop Short"});
  ToMainMenu();
  EXPECT_EQ(Current(), ThemeType::kSunset);
  // The two answers differ on purpose: files are still on their way, yet nothing in use has asked
  // for them, so the menu did not have to wait.
  EXPECT_TRUE(resources.Awaiting());
  EXPECT_FALSE(resources.LaterWanted());
}

// The nine themes as built from the catalogue, checked against the values the
// designers set for each theme, typed here independently of the catalogue's
// own tables.
#include "themes/catalogue/theme_catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "log_capture.h"

namespace {

using quor::GameColor;
using quor::GameMode;
using quor::ThemeType;
using C = quor::GameColor;
using TD = quor::ThemeDecal;
using TS = quor::ThemeSoundEffect;
using TU = quor::ThemeUiSpriteType;
using TP = quor::PsThemeMaterialType;
using TM = quor::ThemeMusicTrack;

// Columns of every per-theme array: the ThemeType order.
constexpr std::array<ThemeType, 9> kThemes = {
    ThemeType::kDay,   ThemeType::kHalloween, ThemeType::kCottonCandy,
    ThemeType::kXMas,  ThemeType::kRaining,   ThemeType::kNight,
    ThemeType::kTv80s, ThemeType::kPulp,      ThemeType::kSunset,
};

// Builds a fresh set of themes for each caller, so a test that alters them cannot affect another.
// Each theme is stored at the index of its type, not at its place in the list, and that index must
// lie within 0 to 8.
std::array<Theme, 9> BuildAll() {
  std::array<Theme, 9> themes;
  for (ThemeType type : kThemes) {
    // EXPECT is used because the function returns a value, and ASSERT only works in functions
    // returning void. A failed build is reported and the remaining themes are still built.
    EXPECT_TRUE(quor::BuildTheme(type, themes[static_cast<size_t>(quor::ToIndex(type))]));
  }
  return themes;
}

// The build order is not the enum order, so it is pinned as a whole. Night, for example, is built
// fourth, ahead of XMas, though it comes sixth in kThemes, and Raining comes only seventh.
TEST(ThemeCatalogueTest, BuildOrder) {
  EXPECT_EQ(
      quor::kThemeBuildOrder,
      (std::array<ThemeType, 9>{ThemeType::kDay, ThemeType::kHalloween, ThemeType::kCottonCandy,
                                ThemeType::kNight, ThemeType::kXMas, ThemeType::kTv80s,
                                ThemeType::kRaining, ThemeType::kPulp, ThemeType::kSunset}));
}

// Checks each theme's colour slots, then that the tutorial's colours can be found among those
// slots. Enumerators are compared rather than channels, so using kWhite for kPulpWhite fails even
// though both have the channels 248, 248, 239, 255.
TEST(ThemeCatalogueTest, BalloonAndTutorialColours) {
  struct Expected {
    // Each row names its type and is matched to a theme through it, so rows can be moved without
    // changing the result.
    ThemeType type;
    // Entry 0 holds slot 1, because slot 0 is transparent in every theme and is checked on its
    // own.
    std::array<GameColor, 8> slots;     // slots 1 to 8
    // Entry 0 is the skull, so the comment's phase 0 is entry 1. Colours may repeat: Cotton Candy
    // uses kCottonCandyPurpleMed for phases 0 and 2.
    std::array<GameColor, 4> tutorial;  // skull, phase 0, phase 1, phase 2
  };
  const Expected table[] = {
      {ThemeType::kDay,
       {C::kDayLightWhite, C::kDayLightBlue, C::kDayLightGreen, C::kDayLightOrange,
        C::kDayLightPink, C::kDayLightRed, C::kDayLightYellow, C::kDayLightBlack},
       {C::kDayLightPink, C::kDayLightOrange, C::kDayLightYellow, C::kDayLightGreen}},
      {ThemeType::kHalloween,
       {C::kHalloweenDarkWhite, C::kHalloweenDarkBlue, C::kHalloweenBrown, C::kHalloweenYellow,
        C::kHalloweenGreenAcid, C::kHalloweenRed, C::kHalloweenWine, C::kHalloweenBlack},
       {C::kHalloweenWine, C::kHalloweenGreenAcid, C::kHalloweenDarkWhite, C::kHalloweenRed}},
      {ThemeType::kCottonCandy,
       {C::kCottonCandyWhite, C::kCottonCandyPinkLight, C::kCottonCandyPinkDark, C::kCottonCandyRed,
        C::kCottonCandyPurpleLight, C::kCottonCandyPurpleMed, C::kCottonCandyPurpleDark,
        C::kCottonCandyBlack},
       {C::kCottonCandyRed, C::kCottonCandyPurpleMed, C::kCottonCandyPinkLight,
        C::kCottonCandyPurpleMed}},
      {ThemeType::kXMas,
       {C::kXmasLightOrange, C::kXmasYellow, C::kXmasRedLight, C::kXmasPurpleLight,
        C::kXmasGreenLight, C::kXmasBlue, C::kXmasWhite, C::kXmasBlack},
       {C::kXmasYellow, C::kXmasRedLight, C::kXmasBlue, C::kXmasRedLight}},
      {ThemeType::kRaining,
       {C::kRainingBlue1, C::kRainingBlue2, C::kRainingBlue3, C::kRainingOrange, C::kRainingWine,
        C::kRainingTurquoise, C::kRainingGreen, C::kRainingBlack},
       {C::kRainingWine, C::kRainingOrange, C::kRainingGreen, C::kRainingTurquoise}},
      {ThemeType::kNight,
       {C::kNightBlue1, C::kNightBlue2, C::kNightBlue3, C::kNightOrange, C::kNightWine,
        C::kNightTurquoise, C::kNightBlue4, C::kNightBlack},
       {C::kNightWine, C::kNightOrange, C::kNightBlue4, C::kNightTurquoise}},
      {ThemeType::kTv80s,
       {C::kTv80sWhite, C::kTv80sBlue, C::kTv80sGreen, C::kTv80sOrange, C::kTv80sPink, C::kTv80sRed,
        C::kTv80sYellow, C::kTv80sBlack},
       {C::kTv80sPink, C::kTv80sOrange, C::kTv80sYellow, C::kTv80sGreen}},
      {ThemeType::kPulp,
       {C::kPulpWhite, C::kPulpBlue, C::kPulpGreen, C::kPulpOrange, C::kPulpPink, C::kPulpRed,
        C::kPulpYellow, C::kPulpBlack},
       {C::kPulpPink, C::kPulpOrange, C::kPulpYellow, C::kPulpGreen}},
      {ThemeType::kSunset,
       {C::kSunsetWine, C::kSunsetBlue, C::kSunsetGreen, C::kSunsetTurquoise, C::kSunsetPink,
        C::kSunsetRed, C::kSunsetYellow, C::kSunsetBlack},
       {C::kSunsetPink, C::kSunsetTurquoise, C::kSunsetYellow, C::kSunsetGreen}},
  };
  // Created before the themes are built so that it catches whatever the build logs. Its
  // constructor sets the log sink and its destructor clears it, so two captures alive at once
  // would disturb each other.
  LogCapture log;
  const auto themes = BuildAll();
  for (const Expected& e : table) {
    const Theme& theme = themes[static_cast<size_t>(quor::ToIndex(e.type))];
    // Adds the theme's name to any failure in this pass of the loop, since the expectations below
    // mostly name just a slot or a phase.
    SCOPED_TRACE(theme.Name());
    EXPECT_EQ(theme.Type(), e.type);
    // The range counts the transparent slot 0 as well as the eight coloured ones, so valid slots
    // run from 0 to 8.
    EXPECT_EQ(theme.MaxColorRange(), 9);
    EXPECT_EQ(theme.getGameColor(0), GameColor::kTransparent);
    for (int slot = 1; slot <= 8; ++slot) {
      EXPECT_EQ(theme.getGameColor(slot), e.slots[static_cast<size_t>(slot - 1)])
          << "slot " << slot;
    }
    // The number passed here is the entry in the tutorial array, so a failure reported as phase 0
    // concerns the skull and phase 3 the tutorial's phase 2.
    for (int phase = 0; phase < 4; ++phase) {
      const GameColor wanted = e.tutorial[static_cast<size_t>(phase)];
      EXPECT_EQ(theme.TutorialBalloonColor(phase), wanted) << "phase " << phase;
      // The index must lead back to the same colour. In the Day theme entry 0 wants kDayLightPink,
      // which sits in slot 5, and reading slot 5 has to return it.
      const int slot = theme.TutorialBalloonColorIndex(phase);
      // Slot 0 is the transparent one, so a tutorial balloon pointing there would be invisible.
      // ASSERT also keeps a negative index from being passed on to getGameColor.
      ASSERT_GE(slot, 1) << "phase " << phase;
      EXPECT_EQ(theme.getGameColor(slot), wanted) << "phase " << phase;
    }
  }
  // Every getter call above used a valid slot or phase, so neither building nor reading the themes
  // may have logged anything.
  EXPECT_TRUE(log.Take().empty());
}

// Here a row is one property and the columns are the themes, the reverse of the other tables. That
// puts a property's nine values side by side, so a theme that departs from the rest stands out.
TEST(ThemeCatalogueTest, TextAndButtonColoursAndOutlineWidths) {
  struct Property {
    // Used only in failure messages, since a member pointer cannot be printed as a readable name.
    const char* name;
    // Points at a const getter without arguments that returns a colour, so one loop can call them
    // all. The outline widths are floats and do not fit this type, which is why they are checked
    // separately.
    GameColor (Theme::*get)() const;
    // Columns follow kThemes. A row with too few values still compiles: the missing ones at the
    // end become 0, which is kWhite, so count nine when editing a row.
    std::array<GameColor, 9> by_theme;
  };
  const Property table[] = {
      {"ColorBalloon_Shine",
       &Theme::ColorBalloon_Shine,
       {C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kLightGray, C::kBlueShineNight, C::kWhite,
        C::kWhite, C::kLightOrange}},
      {"ColorText_PanelTitle",
       &Theme::ColorText_PanelTitle,
       {C::kBlueButtonDay, C::kGreenBush, C::kWine, C::kXmasGreenTree, C::kRainingGray,
        C::kPurpleNeonNight, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonSunset}},
      {"ColorButtonTint",
       &Theme::ColorButtonTint,
       {C::kBlueButtonDay, C::kGreenBush, C::kWine, C::kXmasGreenTree, C::kRainingGray,
        C::kNightBlue3, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonSunset}},
      {"ColorTextToogle_Tutorial",
       &Theme::ColorTextToogle_Tutorial,
       {C::kBlueButtonDay, C::kGreenBush, C::kWine, C::kXmasGreenTree, C::kRainingGray,
        C::kPurpleNeonNight, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonSunset}},
      {"ColorTextPanelInGame_StartText",
       &Theme::ColorTextPanelInGame_StartText,
       {C::kBlueButtonDay, C::kGreenBush, C::kWine, C::kXmasGreenTree, C::kDarkBlue, C::kNightBlue3,
        C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonSunset}},
      {"ColorTextPanelScore_Time",
       &Theme::ColorTextPanelScore_Time,
       {C::kBlack, C::kBlack, C::kBlack, C::kXmasGreenTree, C::kBlack, C::kBlueTurquoiseSunset,
        C::kBlack, C::kBlueButtonDay, C::kBlack}},
      {"ColorTextPanelScore_Points",
       &Theme::ColorTextPanelScore_Points,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasRedLight, C::kDarkOrange, C::kDarkOrange,
        C::kOrange, C::kOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelResume_PointsNumber",
       &Theme::ColorTextPanelResume_PointsNumber,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasRedDark, C::kDarkOrange, C::kDarkOrange,
        C::kOrange, C::kOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelResume_ComboNumber",
       &Theme::ColorTextPanelResume_ComboNumber,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasRedDark, C::kDarkOrange, C::kDarkOrange,
        C::kOrange, C::kOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelResume_TotalPointsNumber",
       &Theme::ColorTextPanelResume_TotalPointsNumber,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasRedDark, C::kDarkOrange, C::kDarkOrange,
        C::kOrange, C::kOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelResume_RecordPointsNumber",
       &Theme::ColorTextPanelResume_RecordPointsNumber,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasRedDark, C::kDarkOrange, C::kDarkOrange,
        C::kOrange, C::kOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelResume_RecordComboNumber",
       &Theme::ColorTextPanelResume_RecordComboNumber,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasRedDark, C::kDarkOrange, C::kDarkOrange,
        C::kOrange, C::kOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelResume_PointsText",
       &Theme::ColorTextPanelResume_PointsText,
       {C::kLightOrange, C::kLightPurple, C::kLightBlue, C::kXmasGreenDark, C::kYellow, C::kYellow,
        C::kLightOrange, C::kLightOrange, C::kTurquoise}},
      {"ColorTextPanelResume_ComboText",
       &Theme::ColorTextPanelResume_ComboText,
       {C::kLightOrange, C::kLightPurple, C::kLightBlue, C::kXmasGreenDark, C::kYellow, C::kYellow,
        C::kLightOrange, C::kLightOrange, C::kTurquoise}},
      {"ColorTextPanelResume_RecordText",
       &Theme::ColorTextPanelResume_RecordText,
       {C::kLightOrange, C::kLightPurple, C::kLightBlue, C::kXmasGreenDark, C::kYellow, C::kYellow,
        C::kLightOrange, C::kLightOrange, C::kTurquoise}},
      {"ColorTextPanelInGame_RecordPointsText",
       &Theme::ColorTextPanelInGame_RecordPointsText,
       {C::kLightOrange, C::kLightPurple, C::kLightBlue, C::kXmasRedDark, C::kYellow, C::kYellow,
        C::kLightOrange, C::kLightOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelInGame_RecordComboText",
       &Theme::ColorTextPanelInGame_RecordComboText,
       {C::kLightOrange, C::kLightPurple, C::kLightBlue, C::kXmasRedDark, C::kYellow, C::kYellow,
        C::kLightOrange, C::kLightOrange, C::kBlueTurquoiseSunset}},
      {"ColorTextPanelInGame_RecordPointsNumber",
       &Theme::ColorTextPanelInGame_RecordPointsNumber,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasGreenDark, C::kDarkOrange,
        C::kDarkOrange, C::kOrange, C::kOrange, C::kTurquoise}},
      {"ColorTextPanelInGame_RecordComboNumber",
       &Theme::ColorTextPanelInGame_RecordComboNumber,
       {C::kOrange, C::kPurple, C::kBlueButtonDay, C::kXmasGreenDark, C::kDarkOrange,
        C::kDarkOrange, C::kOrange, C::kOrange, C::kTurquoise}},
      {"ColorTextPanelCredits_Job",
       &Theme::ColorTextPanelCredits_Job,
       {C::kOrange, C::kPurple, C::kBlue, C::kXmasRedDark, C::kDarkOrange, C::kPurpleNeonNight,
        C::kOrange, C::kOrange, C::kTurquoise}},
      {"ColorTextPanelCredits_Name",
       &Theme::ColorTextPanelCredits_Name,
       {C::kLightOrange, C::kLightPurple, C::kBlueButtonDay, C::kXmasGreenDark, C::kOrange,
        C::kOrange, C::kLightOrange, C::kLightOrange, C::kBlueTurquoiseSunset}},
      {"ColorNotScoreOutline",
       &Theme::ColorNotScoreOutline,
       {C::kBlack, C::kWhite, C::kBlack, C::kWhite, C::kWhite, C::kWhite, C::kBlack, C::kBlack,
        C::kWine}},
      {"ColorButtonText",
       &Theme::ColorButtonText,
       {C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite,
        C::kWhite}},
      {"ColorScoreOutline",
       &Theme::ColorScoreOutline,
       {C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite, C::kWhite,
        C::kWhite}},
      {"ColorThemePanel_TextLocked",
       &Theme::ColorThemePanel_TextLocked,
       {C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack,
        C::kBlack}},
      {"ColorThemePanel_IconLocked",
       &Theme::ColorThemePanel_IconLocked,
       {C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack, C::kBlack,
        C::kBlack}},
      {"ColorThemePanel_IconEnabled",
       &Theme::ColorThemePanel_IconEnabled,
       {C::kGreenAcid, C::kGreenAcid, C::kGreenAcid, C::kGreenAcid, C::kGreenAcid, C::kGreenAcid,
        C::kGreenAcid, C::kGreenAcid, C::kGreenAcid}},
  };
  // The wide 0.2 outline belongs to Halloween, XMas, Raining and Night, the same four themes whose
  // ColorNotScoreOutline is white. Changing one of the two usually means looking at the other.
  const std::array<float, 9> not_score_width = {0.1f, 0.2f, 0.1f, 0.2f, 0.2f,
                                                0.2f, 0.1f, 0.1f, 0.1f};
  const auto themes = BuildAll();
  for (size_t t = 0; t < kThemes.size(); ++t) {
    // Finds the theme by its type instead of by t, so the columns stay correct even if the themes
    // are stored in another order.
    const Theme& theme = themes[static_cast<size_t>(quor::ToIndex(kThemes[t]))];
    SCOPED_TRACE(theme.Name());
    // The brackets around theme.*p.get are required, because a call binds tighter than the member
    // pointer operator.
    for (const Property& p : table)
      EXPECT_EQ((theme.*p.get)(), p.by_theme[t]) << p.name;
    // The score outline has one width for all nine themes, unlike the not-score outline checked
    // next.
    EXPECT_FLOAT_EQ(theme.WidthScoreOutline(), 0.2f);
    EXPECT_FLOAT_EQ(theme.WidthNotScoreOutline(), not_score_width[t]);
  }
}

// Checks which concrete asset each theme gives for a general one, such as its own version of the
// heart decal. Many themes borrow: Raining takes its tiles from Night but keeps the regular score
// heart, and Night mixes regular decals with Halloween ones.
TEST(ThemeCatalogueTest, AssetMapsAndFontConfiguration) {
  struct Expected {
    ThemeType type;
    // Entry i answers for the BalloonDecal numbered i, so the order must follow that enum. Night
    // shows why each entry is written out: its painter, heart and bunch, entries 1, 2 and 8, are
    // the Halloween ones and the rest are regular.
    std::array<TD, 11> decals;  // by BalloonDecal
    // Only entries 0 and 2 differ between themes. XMas, for example, has the regular balloon death
    // sound in both, while Day has a separate fail sound in entry 2.
    std::array<TS, 13> sounds;  // by SoundEffect
    std::array<TU, 6> tiles;    // by UiSpriteType
    // The broken heart comes first and the broken clock second. Raining and Night use the
    // Halloween pair, and the other themes apart from Halloween itself use the regular one.
    std::array<TP, 2> materials;
    // Three tracks serve the nine themes: Halloween, Raining and Night share kOneEyedMaestro, XMas
    // alone has kJingleBells and the other five use kRainbows.
    TM music;
    // Typed out in full because the endings follow no single rule: Day uses DayLight, TV80s has
    // its own capitals and Sunset uses Regular. Building the string from the theme's name would
    // give wrong answers.
    const char* hud_local_configuration;
  };
  const Expected table[] = {
      {ThemeType::kDay,
       {TD::kRegularSkull, TD::kRegularPainter, TD::kRegularHeart, TD::kRegularTime,
        TD::kRegularStarsOne, TD::kRegularStarsTwo, TD::kRegularStarsThree, TD::kRegularSurprise,
        TD::kRegularBunch, TD::kRegularShield, TD::kRegularBomb},
       {TS::kRegularBalloonDeath, TS::kRegularBalloonExplosion, TS::kRegularBalloonFail,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kRegularBaseTile, TU::kRegularPanelBackgndTile, TU::kRegularResumeTile,
        TU::kRegularTopBarTile, TU::kRegularTopBarBottomTile, TU::kRegularScoreHeart},
       {TP::kRegularBrokenHeart, TP::kRegularBrokenClock},
       TM::kRainbows,
       "HudLocalConfig_DayLight"},
      {ThemeType::kHalloween,
       {TD::kHalloweenSkull, TD::kHalloweenPainter, TD::kHalloweenHeart, TD::kHalloweenTime,
        TD::kHalloweenStarsOne, TD::kHalloweenStarsTwo, TD::kHalloweenStarsThree,
        TD::kHalloweenSurprise, TD::kHalloweenBunch, TD::kHalloweenShield, TD::kHalloweenBomb},
       {TS::kHalloweenBalloonDeath, TS::kRegularBalloonExplosion, TS::kHalloweenBalloonDeath,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kHalloweenBaseTile, TU::kHalloweenPanelBackgndTile, TU::kHalloweenResumeTile,
        TU::kHalloweenTopBarTile, TU::kHalloweenTopBarBottomTile, TU::kHalloweenScoreHeart},
       {TP::kHalloweenBrokenHeart, TP::kHalloweenBrokenClock},
       TM::kOneEyedMaestro,
       "HudLocalConfig_Halloween"},
      {ThemeType::kCottonCandy,
       {TD::kRegularSkull, TD::kRegularPainter, TD::kRegularHeart, TD::kRegularTime,
        TD::kRegularStarsOne, TD::kRegularStarsTwo, TD::kRegularStarsThree, TD::kRegularSurprise,
        TD::kRegularBunch, TD::kRegularShield, TD::kRegularBomb},
       {TS::kRegularBalloonDeath, TS::kRegularBalloonExplosion, TS::kRegularBalloonFail,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kCottonCandyBaseTile, TU::kCottonCandyPanelBackgndTile, TU::kCottonCandyResumeTile,
        TU::kCottonCandyTopBarTile, TU::kCottonCandyTopBarBottomTile, TU::kCottonCandyScoreHeart},
       {TP::kRegularBrokenHeart, TP::kRegularBrokenClock},
       TM::kRainbows,
       "HudLocalConfig_CottonCandy"},
      {ThemeType::kXMas,
       {TD::kXmasSkull, TD::kXmasPainter, TD::kXmasHeart, TD::kXmasTime, TD::kXmasStarsOne,
        TD::kXmasStarsTwo, TD::kXmasStarsThree, TD::kXmasSurprise, TD::kXmasBunch, TD::kXmasShield,
        TD::kXmasBomb},
       {TS::kRegularBalloonDeath, TS::kRegularBalloonExplosion, TS::kRegularBalloonDeath,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kXmasBaseTile, TU::kXmasPanelBackgndTile, TU::kXmasResumeTile, TU::kXmasTopBarTile,
        TU::kXmasTopBarBottomTile, TU::kXmasScoreHeart},
       {TP::kRegularBrokenHeart, TP::kRegularBrokenClock},
       TM::kJingleBells,
       "HudLocalConfig_Xmas"},
      {ThemeType::kRaining,
       {TD::kRegularSkull, TD::kRegularPainter, TD::kRegularHeart, TD::kRegularTime,
        TD::kRegularStarsOne, TD::kRegularStarsTwo, TD::kRegularStarsThree, TD::kRegularSurprise,
        TD::kRegularBunch, TD::kRegularShield, TD::kRegularBomb},
       {TS::kRegularBalloonDeath, TS::kRegularBalloonExplosion, TS::kHalloweenBalloonDeath,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kNightBaseTile, TU::kNightPanelBackgndTile, TU::kNightResumeTile, TU::kNightTopBarTile,
        TU::kNightTopBarBottomTile, TU::kRegularScoreHeart},
       {TP::kHalloweenBrokenHeart, TP::kHalloweenBrokenClock},
       TM::kOneEyedMaestro,
       "HudLocalConfig_Raining"},
      {ThemeType::kNight,
       {TD::kRegularSkull, TD::kHalloweenPainter, TD::kHalloweenHeart, TD::kRegularTime,
        TD::kRegularStarsOne, TD::kRegularStarsTwo, TD::kRegularStarsThree, TD::kRegularSurprise,
        TD::kHalloweenBunch, TD::kRegularShield, TD::kRegularBomb},
       {TS::kHalloweenBalloonDeath, TS::kRegularBalloonExplosion, TS::kHalloweenBalloonDeath,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kNightBaseTile, TU::kNightPanelBackgndTile, TU::kNightResumeTile, TU::kNightTopBarTile,
        TU::kNightTopBarBottomTile, TU::kHalloweenScoreHeart},
       {TP::kHalloweenBrokenHeart, TP::kHalloweenBrokenClock},
       TM::kOneEyedMaestro,
       "HudLocalConfig_Night"},
      {ThemeType::kTv80s,
       {TD::kRegularSkull, TD::kRegularPainter, TD::kRegularHeart, TD::kRegularTime,
        TD::kRegularStarsOne, TD::kRegularStarsTwo, TD::kRegularStarsThree, TD::kRegularSurprise,
        TD::kRegularBunch, TD::kRegularShield, TD::kRegularBomb},
       {TS::kRegularBalloonDeath, TS::kRegularBalloonExplosion, TS::kRegularBalloonFail,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kRegularBaseTile, TU::kRegularPanelBackgndTile, TU::kRegularResumeTile,
        TU::kRegularTopBarTile, TU::kRegularTopBarBottomTile, TU::kRegularScoreHeart},
       {TP::kRegularBrokenHeart, TP::kRegularBrokenClock},
       TM::kRainbows,
       "HudLocalConfig_TV80s"},
      {ThemeType::kPulp,
       {TD::kRegularSkull, TD::kRegularPainter, TD::kRegularHeart, TD::kRegularTime,
        TD::kRegularStarsOne, TD::kRegularStarsTwo, TD::kRegularStarsThree, TD::kRegularSurprise,
        TD::kRegularBunch, TD::kRegularShield, TD::kRegularBomb},
       {TS::kRegularBalloonDeath, TS::kRegularBalloonExplosion, TS::kRegularBalloonFail,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kRegularBaseTile, TU::kRegularPanelBackgndTile, TU::kRegularResumeTile,
        TU::kRegularTopBarTile, TU::kRegularTopBarBottomTile, TU::kRegularScoreHeart},
       {TP::kRegularBrokenHeart, TP::kRegularBrokenClock},
       TM::kRainbows,
       "HudLocalConfig_Pulp"},
      {ThemeType::kSunset,
       {TD::kRegularSkull, TD::kRegularPainter, TD::kRegularHeart, TD::kRegularTime,
        TD::kRegularStarsOne, TD::kRegularStarsTwo, TD::kRegularStarsThree, TD::kRegularSurprise,
        TD::kRegularBunch, TD::kRegularShield, TD::kRegularBomb},
       {TS::kRegularBalloonDeath, TS::kRegularBalloonExplosion, TS::kRegularBalloonFail,
        TS::kRegularBrokenGlass, TS::kRegularButton, TS::kRegularCuckooClock, TS::kRegularGong,
        TS::kRegularMenuIn, TS::kRegularMenuOut, TS::kRegularPowerup, TS::kRegularTickCombo,
        TS::kRegularTickPoints, TS::kRegularYeah},
       {TU::kSunsetBaseTile, TU::kSunsetPanelBackgndTile, TU::kSunsetResumeTile,
        TU::kSunsetTopBarTile, TU::kSunsetTopBarBottomTile, TU::kSunsetScoreHeart},
       {TP::kRegularBrokenHeart, TP::kRegularBrokenClock},
       TM::kRainbows,
       "HudLocalConfig_Regular"},
  };
  // Has to exist before BuildAll runs, or the lines logged during the build would be lost.
  LogCapture log;
  const auto themes = BuildAll();
  for (const Expected& e : table) {
    const Theme& theme = themes[static_cast<size_t>(quor::ToIndex(e.type))];
    SCOPED_TRACE(theme.Name());
    // The bound is the length of the decals array, and the cast relies on the enum counting up
    // from 0 without gaps. A new decal needs the array size, this bound and every row changed
    // together.
    for (int i = 0; i < 11; ++i) {
      EXPECT_EQ(theme.ThemedDecal(static_cast<quor::BalloonDecal>(i)),
                e.decals[static_cast<size_t>(i)])
          << "decal " << i;
    }
    // The same rule applies to sounds: thirteen entries, read by casting 0 to 12 to the enum.
    for (int i = 0; i < 13; ++i) {
      EXPECT_EQ(theme.ThemedSound(static_cast<quor::SoundEffect>(i)),
                e.sounds[static_cast<size_t>(i)])
          << "sound " << i;
    }
    // Entry 1 of these tiles is the panel background, which the exit dialog test looks up again by
    // its enumerator.
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(theme.ThemedUiSprite(static_cast<quor::UiSpriteType>(i)),
                e.tiles[static_cast<size_t>(i)])
          << "tile " << i;
    }
    // Only the two materials are numbered here, 0 for the heart and 1 for the clock, matching the
    // order in the table.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(theme.ThemedPsMaterial(static_cast<quor::PsMaterialType>(i)),
                e.materials[static_cast<size_t>(i)])
          << "material " << i;
    }
    EXPECT_EQ(theme.ThemedMusicTrack(), e.music);
    EXPECT_EQ(theme.HudLocalConfiguration(), e.hud_local_configuration);
  }
  // A missing mapping that was logged and then replaced by a fallback equal to the expected asset
  // would pass the comparisons; the empty log rules that out.
  EXPECT_TRUE(log.Take().empty());
}

// Looks the background up by its enumerator instead of by number, so it still asks for the right
// tile if the enum's order changes. Raining and Night expect the same tile, and Day, Tv80s and
// Pulp share the regular one.
TEST(ThemeCatalogueTest, ExitDialogUsesTheThemesPanelBackground) {
  const std::array<TU, 9> expected = {
      TU::kRegularPanelBackgndTile,     TU::kHalloweenPanelBackgndTile,
      TU::kCottonCandyPanelBackgndTile, TU::kXmasPanelBackgndTile,
      TU::kNightPanelBackgndTile,       TU::kNightPanelBackgndTile,
      TU::kRegularPanelBackgndTile,     TU::kRegularPanelBackgndTile,
      TU::kSunsetPanelBackgndTile};
  const auto themes = BuildAll();
  for (size_t t = 0; t < kThemes.size(); ++t) {
    // Uses the column number directly as the storage index, which works because kThemes lists the
    // types in the order of their indices. If the two ever differed, this test would compare the
    // wrong themes.
    EXPECT_EQ(themes[t].ThemedUiSprite(quor::UiSpriteType::kPanelBackgndTile), expected[t])
        << themes[t].Name();
  }
}

// Checks the state a theme has straight after being built, before any saved progress or choice by
// the player is applied.
TEST(ThemeCatalogueTest, OnlyDaylightStartsUnlockedAndNoneInForce) {
  const auto themes = BuildAll();
  for (const Theme& theme : themes) {
    // Compares two booleans, so it fails both when Day is locked and when any other theme is not.
    EXPECT_EQ(theme.Locked(), theme.Type() != ThemeType::kDay) << theme.Name();
    EXPECT_FALSE(theme.Enabled()) << theme.Name();
    // Being locked and waiting to be unlocked are separate flags. A new theme may be locked, but
    // it must not yet be marked as due for unlocking.
    EXPECT_FALSE(theme.HasToBeUnlocked()) << theme.Name();
  }
}

// Which themes of slots 1 to 8 the given records earn, in slot order.
std::vector<ThemeType> Earned(std::array<Theme, 9>& themes, const ThemeUnlockRecords& records) {
  std::vector<ThemeType> earned;
  // Starts at 1 because slot 0 is Day, which needs no records and would otherwise appear in every
  // result.
  for (size_t slot = 1; slot < themes.size(); ++slot) {
    if (themes[slot].CheckForUnlocking(records)) earned.push_back(themes[slot].Type());
  }
  return earned;
}

// Two records in different modes are enough to earn four themes and leave the other four of slots
// 1 to 8 unearned. The expected list is in slot order, since the helper walks the slots upwards.
TEST(ThemeCatalogueTest, RecordsEarnExactlyTheThemesTheyReach) {
  auto themes = BuildAll();
  ThemeUnlockRecords records;
  // Records are kept per game mode, so the mode's index selects the entry. Points go to Classic
  // and the combo to Arcade, which shows that the two kinds of record are read from their own
  // arrays.
  records.best_points[static_cast<size_t>(quor::ToIndex(GameMode::kClassic))] = 1200;
  records.best_combo[static_cast<size_t>(quor::ToIndex(GameMode::kArcade))] = 12;
  EXPECT_EQ(Earned(themes, records),
            (std::vector<ThemeType>{ThemeType::kHalloween, ThemeType::kCottonCandy,
                                    ThemeType::kXMas, ThemeType::kRaining}));

  // Built afresh so that nothing the first round of checks may have left on the themes can
  // influence this one.
  auto relax_only = BuildAll();
  ThemeUnlockRecords relax;
  // Far above the 1200 points and combo of 12 that earned themes before, so an empty result shows
  // that Relax records do not count, not that they were too low.
  relax.best_points[static_cast<size_t>(quor::ToIndex(GameMode::kRelax))] = 100000;
  relax.best_combo[static_cast<size_t>(quor::ToIndex(GameMode::kRelax))] = 100;
  EXPECT_TRUE(Earned(relax_only, relax).empty());
  // Asked directly because the helper skips slot 0. The check succeeds even though Day starts
  // unlocked, so a true result alone does not mean that a theme was locked before.
  EXPECT_TRUE(relax_only[0].CheckForUnlocking(relax)) << "Daylight costs nothing";
}

// Valid types run from 0 to 8, so 9 is the first value past the end. The build must refuse it by
// returning false and logging, which lets a caller go on without that theme.
TEST(ThemeCatalogueTest, UnknownTypeIsNotBuilt) {
  LogCapture log;
  Theme theme;
  EXPECT_FALSE(quor::BuildTheme(static_cast<ThemeType>(9), theme));
  // Compares the whole list, so the failure may log this one line and nothing else. An unknown
  // type has no name, and the message shows its number instead.
  EXPECT_EQ(log.Take(), (std::vector<std::string>{"Error creating <9> theme"}));
  // The build name is text for reading, with a space between the words, so it cannot be taken from
  // the enumerator's spelling.
  EXPECT_EQ(quor::ThemeBuildName(ThemeType::kCottonCandy), "Cotton Candy");
  EXPECT_EQ(quor::ThemeBuildName(ThemeType::kDay), "Day");
}

}  // namespace

// The per-theme values. Each table has one row per theme, in ThemeType order:
// Day, Halloween, Cotton Candy, Xmas, Raining, Night, Tv80s, Pulp, Sunset.
#include "themes/catalogue/theme_catalogue.h"

namespace quor {

namespace {
using C = GameColor;
using D = ThemeDecal;
using S = ThemeSoundEffect;
using T = ThemeUiSpriteType;
using P = PsThemeMaterialType;
}  // namespace

// Some groups do not follow value order (Xmas, Sunset): the order here is the
// slot order the spawner draws from.
const std::array<std::array<GameColor, kThemeBalloonColors>, kThemeTypeCount>
    kThemeBalloonColorTable = {{
        {C::kDayLightWhite, C::kDayLightBlue, C::kDayLightGreen, C::kDayLightOrange,
         C::kDayLightPink, C::kDayLightRed, C::kDayLightYellow, C::kDayLightBlack},  // kDay
        {C::kHalloweenDarkWhite, C::kHalloweenDarkBlue, C::kHalloweenBrown, C::kHalloweenYellow,
         C::kHalloweenGreenAcid, C::kHalloweenRed, C::kHalloweenWine,
         C::kHalloweenBlack},  // kHalloween
        {C::kCottonCandyWhite, C::kCottonCandyPinkLight, C::kCottonCandyPinkDark,
         C::kCottonCandyRed, C::kCottonCandyPurpleLight, C::kCottonCandyPurpleMed,
         C::kCottonCandyPurpleDark, C::kCottonCandyBlack},  // kCottonCandy
        {C::kXmasLightOrange, C::kXmasYellow, C::kXmasRedLight, C::kXmasPurpleLight,
         C::kXmasGreenLight, C::kXmasBlue, C::kXmasWhite, C::kXmasBlack},  // kXMas
        {C::kRainingBlue1, C::kRainingBlue2, C::kRainingBlue3, C::kRainingOrange, C::kRainingWine,
         C::kRainingTurquoise, C::kRainingGreen, C::kRainingBlack},  // kRaining
        {C::kNightBlue1, C::kNightBlue2, C::kNightBlue3, C::kNightOrange, C::kNightWine,
         C::kNightTurquoise, C::kNightBlue4, C::kNightBlack},  // kNight
        {C::kTv80sWhite, C::kTv80sBlue, C::kTv80sGreen, C::kTv80sOrange, C::kTv80sPink,
         C::kTv80sRed, C::kTv80sYellow, C::kTv80sBlack},  // kTv80s
        {C::kPulpWhite, C::kPulpBlue, C::kPulpGreen, C::kPulpOrange, C::kPulpPink, C::kPulpRed,
         C::kPulpYellow, C::kPulpBlack},  // kPulp
        {C::kSunsetWine, C::kSunsetBlue, C::kSunsetGreen, C::kSunsetTurquoise, C::kSunsetPink,
         C::kSunsetRed, C::kSunsetYellow, C::kSunsetBlack},  // kSunset
    }};

// By TutorialPhase: skull, phase 0, phase 1, phase 2. Each is one of the
// theme's balloon colours, so every phase finds a slot.
const std::array<std::array<GameColor, kTutorialPhaseCount>, kThemeTypeCount>
    kThemeTutorialColorTable = {{
        {C::kDayLightPink, C::kDayLightOrange, C::kDayLightYellow, C::kDayLightGreen},  // kDay
        {C::kHalloweenWine, C::kHalloweenGreenAcid, C::kHalloweenDarkWhite,
         C::kHalloweenRed},  // kHalloween
        {C::kCottonCandyRed, C::kCottonCandyPurpleMed, C::kCottonCandyPinkLight,
         C::kCottonCandyPurpleMed},                                          // kCottonCandy
        {C::kXmasYellow, C::kXmasRedLight, C::kXmasBlue, C::kXmasRedLight},  // kXMas
        {C::kRainingWine, C::kRainingOrange, C::kRainingGreen, C::kRainingTurquoise},  // kRaining
        {C::kNightWine, C::kNightOrange, C::kNightBlue4, C::kNightTurquoise},          // kNight
        {C::kTv80sPink, C::kTv80sOrange, C::kTv80sYellow, C::kTv80sGreen},             // kTv80s
        {C::kPulpPink, C::kPulpOrange, C::kPulpYellow, C::kPulpGreen},                 // kPulp
        {C::kSunsetPink, C::kSunsetTurquoise, C::kSunsetYellow, C::kSunsetGreen},      // kSunset
    }};

// Columns: shine, panel title, button tint, tutorial toggle, start text, score
// time, score points, results numbers, results labels, in-match record labels,
// in-match record numbers, credits job, credits name, outline, outline width.
const std::array<ThemeLook, kThemeTypeCount> kThemeLookTable = {{
    // kDay
    {C::kWhite, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonDay,
     C::kBlack, C::kOrange, C::kOrange, C::kLightOrange, C::kLightOrange, C::kOrange, C::kOrange,
     C::kLightOrange, C::kBlack, 0.1f},
    // kHalloween
    {C::kWhite, C::kGreenBush, C::kGreenBush, C::kGreenBush, C::kGreenBush, C::kBlack, C::kPurple,
     C::kPurple, C::kLightPurple, C::kLightPurple, C::kPurple, C::kPurple, C::kLightPurple,
     C::kWhite, 0.2f},
    // kCottonCandy
    {C::kWhite, C::kWine, C::kWine, C::kWine, C::kWine, C::kBlack, C::kBlueButtonDay,
     C::kBlueButtonDay, C::kLightBlue, C::kLightBlue, C::kBlueButtonDay, C::kBlue,
     C::kBlueButtonDay, C::kBlack, 0.1f},
    // kXMas
    {C::kWhite, C::kXmasGreenTree, C::kXmasGreenTree, C::kXmasGreenTree, C::kXmasGreenTree,
     C::kXmasGreenTree, C::kXmasRedLight, C::kXmasRedDark, C::kXmasGreenDark, C::kXmasRedDark,
     C::kXmasGreenDark, C::kXmasRedDark, C::kXmasGreenDark, C::kWhite, 0.2f},
    // kRaining
    {C::kLightGray, C::kRainingGray, C::kRainingGray, C::kRainingGray, C::kDarkBlue, C::kBlack,
     C::kDarkOrange, C::kDarkOrange, C::kYellow, C::kYellow, C::kDarkOrange, C::kDarkOrange,
     C::kOrange, C::kWhite, 0.2f},
    // kNight
    {C::kBlueShineNight, C::kPurpleNeonNight, C::kNightBlue3, C::kPurpleNeonNight, C::kNightBlue3,
     C::kBlueTurquoiseSunset, C::kDarkOrange, C::kDarkOrange, C::kYellow, C::kYellow,
     C::kDarkOrange, C::kPurpleNeonNight, C::kOrange, C::kWhite, 0.2f},
    // kTv80s
    {C::kWhite, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonDay,
     C::kBlack, C::kOrange, C::kOrange, C::kLightOrange, C::kLightOrange, C::kOrange, C::kOrange,
     C::kLightOrange, C::kBlack, 0.1f},
    // kPulp
    {C::kWhite, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonDay, C::kBlueButtonDay,
     C::kBlueButtonDay, C::kOrange, C::kOrange, C::kLightOrange, C::kLightOrange, C::kOrange,
     C::kOrange, C::kLightOrange, C::kBlack, 0.1f},
    // kSunset
    {C::kLightOrange, C::kBlueButtonSunset, C::kBlueButtonSunset, C::kBlueButtonSunset,
     C::kBlueButtonSunset, C::kBlack, C::kBlueTurquoiseSunset, C::kBlueTurquoiseSunset,
     C::kTurquoise, C::kBlueTurquoiseSunset, C::kTurquoise, C::kTurquoise, C::kBlueTurquoiseSunset,
     C::kWine, 0.1f},
}};

const std::array<ThemeAssets, kThemeTypeCount> kThemeAssetTable = {{
    // kDay
    {D::kRegularSkull,
     {},
     0,
     {},
     0,
     T::kRegularBaseTile,
     {},
     0,
     P::kRegularBrokenHeart,
     MusicTrack::kRainbows,
     "HudLocalConfig_DayLight"},
    // kHalloween: its own pop for a death and a failed balloon.
    {D::kHalloweenSkull,
     {},
     0,
     {{{SoundEffect::kBalloonDeath, S::kHalloweenBalloonDeath},
       {SoundEffect::kBalloonFail, S::kHalloweenBalloonDeath}}},
     2,
     T::kHalloweenBaseTile,
     {},
     0,
     P::kHalloweenBrokenHeart,
     MusicTrack::kOneEyedMaestro,
     "HudLocalConfig_Halloween"},
    // kCottonCandy
    {D::kRegularSkull,
     {},
     0,
     {},
     0,
     T::kCottonCandyBaseTile,
     {},
     0,
     P::kRegularBrokenHeart,
     MusicTrack::kRainbows,
     "HudLocalConfig_CottonCandy"},
    // kXMas: a failed balloon sounds like a dying one.
    {D::kXmasSkull,
     {},
     0,
     {{{SoundEffect::kBalloonFail, S::kRegularBalloonDeath}}},
     1,
     T::kXmasBaseTile,
     {},
     0,
     P::kRegularBrokenHeart,
     MusicTrack::kJingleBells,
     "HudLocalConfig_Xmas"},
    // kRaining: night tiles with the regular heart.
    {D::kRegularSkull,
     {},
     0,
     {{{SoundEffect::kBalloonFail, S::kHalloweenBalloonDeath}}},
     1,
     T::kNightBaseTile,
     {{{UiSpriteType::kScoreHeart, T::kRegularScoreHeart}}},
     1,
     P::kHalloweenBrokenHeart,
     MusicTrack::kOneEyedMaestro,
     "HudLocalConfig_Raining"},
    // kNight: three Halloween decals, night tiles with the Halloween heart.
    {D::kRegularSkull,
     {{{BalloonDecal::kPainter, D::kHalloweenPainter},
       {BalloonDecal::kHeart, D::kHalloweenHeart},
       {BalloonDecal::kBunch, D::kHalloweenBunch}}},
     3,
     {{{SoundEffect::kBalloonDeath, S::kHalloweenBalloonDeath},
       {SoundEffect::kBalloonFail, S::kHalloweenBalloonDeath}}},
     2,
     T::kNightBaseTile,
     {{{UiSpriteType::kScoreHeart, T::kHalloweenScoreHeart}}},
     1,
     P::kHalloweenBrokenHeart,
     MusicTrack::kOneEyedMaestro,
     "HudLocalConfig_Night"},
    // kTv80s
    {D::kRegularSkull,
     {},
     0,
     {},
     0,
     T::kRegularBaseTile,
     {},
     0,
     P::kRegularBrokenHeart,
     MusicTrack::kRainbows,
     "HudLocalConfig_TV80s"},
    // kPulp
    {D::kRegularSkull,
     {},
     0,
     {},
     0,
     T::kRegularBaseTile,
     {},
     0,
     P::kRegularBrokenHeart,
     MusicTrack::kRainbows,
     "HudLocalConfig_Pulp"},
    // kSunset
    {D::kRegularSkull,
     {},
     0,
     {},
     0,
     T::kSunsetBaseTile,
     {},
     0,
     P::kRegularBrokenHeart,
     MusicTrack::kRainbows,
     "HudLocalConfig_Regular"},
}};

}  // namespace quor

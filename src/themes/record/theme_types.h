// The identifiers a theme maps. The game asks for a generic identifier
// (BalloonDecal, SoundEffect, UiSpriteType, PsMaterialType, MusicTrack); the
// theme in force answers with a themed one (ThemeDecal, ThemeSoundEffect, ...),
// which the asset catalogue turns into the loaded asset.
#pragma once

namespace quor {

// What a theme's price counts: points scored in one match, or a combo length.
enum class ThemePriceType : int {
  kPoints = 0,
  kCombos = 1,
};
inline constexpr int kThemePriceTypeCount = 2;

// The decal a balloon asks for; the current theme maps it to a ThemeDecal.
enum class BalloonDecal : int {
  kSkull = 0,
  kPainter = 1,
  kHeart = 2,
  kTime = 3,
  kStarsOne = 4,
  kStarsTwo = 5,
  kStarsThree = 6,
  kSurprise = 7,
  kBunch = 8,
  kShield = 9,
  kBomb = 10,
};
inline constexpr int kBalloonDecalCount = 11;

// Decal images: three groups of eleven, in the order of BalloonDecal.
enum class ThemeDecal : int {
  kRegularSkull = 0,
  kRegularPainter = 1,
  kRegularHeart = 2,
  kRegularTime = 3,
  kRegularStarsOne = 4,
  kRegularStarsTwo = 5,
  kRegularStarsThree = 6,
  kRegularSurprise = 7,
  kRegularBunch = 8,
  kRegularShield = 9,
  kRegularBomb = 10,
  kHalloweenSkull = 11,
  kHalloweenPainter = 12,
  kHalloweenHeart = 13,
  kHalloweenTime = 14,
  kHalloweenStarsOne = 15,
  kHalloweenStarsTwo = 16,
  kHalloweenStarsThree = 17,
  kHalloweenSurprise = 18,
  kHalloweenBunch = 19,
  kHalloweenShield = 20,
  kHalloweenBomb = 21,
  kXmasSkull = 22,
  kXmasPainter = 23,
  kXmasHeart = 24,
  kXmasTime = 25,
  kXmasStarsOne = 26,
  kXmasStarsTwo = 27,
  kXmasStarsThree = 28,
  kXmasSurprise = 29,
  kXmasBunch = 30,
  kXmasShield = 31,
  kXmasBomb = 32,
};
inline constexpr int kThemeDecalCount = 33;

// The sound effect the game asks for; the current theme maps it.
enum class SoundEffect : int {
  kBalloonDeath = 0,
  kBalloonExplosion = 1,
  kBalloonFail = 2,
  kBrokenGlass = 3,
  kButton = 4,
  kCuckooClock = 5,
  kGong = 6,
  kMenuIn = 7,
  kMenuOut = 8,
  kPowerup = 9,
  kTickCombo = 10,
  kTickPoints = 11,
  kYeah = 12,
};
inline constexpr int kSoundEffectCount = 13;

// Sound clips: the regular set in the order of SoundEffect, then the one
// Halloween replacement.
enum class ThemeSoundEffect : int {
  kRegularBalloonDeath = 0,
  kRegularBalloonExplosion = 1,
  kRegularBalloonFail = 2,
  kRegularBrokenGlass = 3,
  kRegularButton = 4,
  kRegularCuckooClock = 5,
  kRegularGong = 6,
  kRegularMenuIn = 7,
  kRegularMenuOut = 8,
  kRegularPowerup = 9,
  kRegularTickCombo = 10,
  kRegularTickPoints = 11,
  kRegularYeah = 12,
  kHalloweenBalloonDeath = 13,
};
inline constexpr int kThemeSoundEffectCount = 14;

// The music a theme plays during a match.
enum class MusicTrack : int {
  kRainbows = 0,
  kOneEyedMaestro = 1,
  kJingleBells = 2,
};
inline constexpr int kMusicTrackCount = 3;

// Music clips; the same values as MusicTrack.
enum class ThemeMusicTrack : int {
  kRainbows = 0,
  kOneEyedMaestro = 1,
  kJingleBells = 2,
};
inline constexpr int kThemeMusicTrackCount = 3;

// The tiled interface image the HUD asks for; the current theme maps it.
enum class UiSpriteType : int {
  kBaseTile = 0,
  kPanelBackgndTile = 1,
  kResumeTile = 2,
  kTopBarTile = 3,
  kTopBarBottomTile = 4,
  kScoreHeart = 5,
};
inline constexpr int kUiSpriteTypeCount = 6;

// Interface tiles: six groups of six, in the order of UiSpriteType.
enum class ThemeUiSpriteType : int {
  kRegularBaseTile = 0,
  kRegularPanelBackgndTile = 1,
  kRegularResumeTile = 2,
  kRegularTopBarTile = 3,
  kRegularTopBarBottomTile = 4,
  kRegularScoreHeart = 5,
  kHalloweenBaseTile = 6,
  kHalloweenPanelBackgndTile = 7,
  kHalloweenResumeTile = 8,
  kHalloweenTopBarTile = 9,
  kHalloweenTopBarBottomTile = 10,
  kHalloweenScoreHeart = 11,
  kCottonCandyBaseTile = 12,
  kCottonCandyPanelBackgndTile = 13,
  kCottonCandyResumeTile = 14,
  kCottonCandyTopBarTile = 15,
  kCottonCandyTopBarBottomTile = 16,
  kCottonCandyScoreHeart = 17,
  kNightBaseTile = 18,
  kNightPanelBackgndTile = 19,
  kNightResumeTile = 20,
  kNightTopBarTile = 21,
  kNightTopBarBottomTile = 22,
  kNightScoreHeart = 23,
  kXmasBaseTile = 24,
  kXmasPanelBackgndTile = 25,
  kXmasResumeTile = 26,
  kXmasTopBarTile = 27,
  kXmasTopBarBottomTile = 28,
  kXmasScoreHeart = 29,
  kSunsetBaseTile = 30,
  kSunsetPanelBackgndTile = 31,
  kSunsetResumeTile = 32,
  kSunsetTopBarTile = 33,
  kSunsetTopBarBottomTile = 34,
  kSunsetScoreHeart = 35,
};
inline constexpr int kThemeUiSpriteTypeCount = 36;

// The particle material the game asks for; the current theme maps it.
enum class PsMaterialType : int {
  kBrokenHeart = 0,
  kBrokenclock = 1,
};
inline constexpr int kPsMaterialTypeCount = 2;

// Particle materials: a regular and a Halloween pair.
enum class PsThemeMaterialType : int {
  kRegularBrokenHeart = 0,
  kRegularBrokenClock = 1,
  kHalloweenBrokenHeart = 2,
  kHalloweenBrokenClock = 3,
};
inline constexpr int kPsThemeMaterialTypeCount = 4;

// The tutorial phases that show a balloon of a themed colour.
enum class TutorialPhase : int {
  kTutorialSkull = 0,
  kTutorialPhase0 = 1,
  kTutorialPhase1 = 2,
  kTutorialPhase2 = 3,
};
inline constexpr int kTutorialPhaseCount = 4;

// Main-menu title images; every theme uses the regular one.
enum class UiTitleType : int {
  kRegular = 0,
};
inline constexpr int kUiTitleTypeCount = 1;

}  // namespace quor

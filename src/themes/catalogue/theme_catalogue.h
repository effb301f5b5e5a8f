// The nine themes' data: balloon colours, tutorial colours, text and button
// colours with outline widths, and the asset maps with the font configuration,
// one constant table per kind indexed by ThemeType, plus the routine that
// builds a Theme record from them.
#pragma once

#include <array>
#include <string_view>

#include "game/shared/game_types.h"
#include "themes/colors/game_color.h"
#include "themes/record/theme.h"
#include "themes/record/theme_types.h"

namespace quor {

// The order in which the catalogue builds the themes at start-up.
inline constexpr std::array<ThemeType, kThemeTypeCount> kThemeBuildOrder = {
    ThemeType::kDay,     ThemeType::kHalloween, ThemeType::kCottonCandy,
    ThemeType::kNight,   ThemeType::kXMas,      ThemeType::kTv80s,
    ThemeType::kRaining, ThemeType::kPulp,      ThemeType::kSunset,
};

// Balloon colours of slots 1 to 8 (slot 0 is always transparent).
inline constexpr int kThemeBalloonColors = 8;

// Text and button colours that differ between themes. Several HUD properties
// share one entry (all results-panel numbers, for instance); the button text,
// the score outline (kWhite, 0.2) and the theme-panel colours are the same in
// every theme.
struct ThemeLook {
  GameColor balloon_shine;
  GameColor panel_title;
  GameColor button_tint;
  GameColor toggle_tutorial;
  GameColor in_game_start_text;
  GameColor score_time;
  GameColor score_points;
  GameColor resume_numbers;          // points, combo, total, record points, record combo
  GameColor resume_texts;            // points, combo and record labels
  GameColor in_game_record_texts;    // record points and record combo labels
  GameColor in_game_record_numbers;  // record points and record combo numbers
  GameColor credits_job;
  GameColor credits_name;
  GameColor not_score_outline;
  float width_not_score_outline;
};

// One generic value the theme maps outside its group.
template <typename Generic, typename Themed>
struct MapException {
  Generic generic;
  Themed themed;
};

// A theme's asset maps: each map sends every generic value to the value of the
// same name in one group (given by the group's first value), except for a few
// listed exceptions.
struct ThemeAssets {
  ThemeDecal decal_group;
  std::array<MapException<BalloonDecal, ThemeDecal>, 3> decal_exceptions;
  int decal_exception_count;
  std::array<MapException<SoundEffect, ThemeSoundEffect>, 2> sound_exceptions;  // over Regular
  int sound_exception_count;
  ThemeUiSpriteType tile_group;
  std::array<MapException<UiSpriteType, ThemeUiSpriteType>, 1> tile_exceptions;
  int tile_exception_count;
  PsThemeMaterialType material_group;
  MusicTrack music;
  std::string_view hud_local_configuration;
};

// The tables, indexed by ThemeType.
extern const std::array<std::array<GameColor, kThemeBalloonColors>, kThemeTypeCount>
    kThemeBalloonColorTable;
extern const std::array<std::array<GameColor, kTutorialPhaseCount>, kThemeTypeCount>
    kThemeTutorialColorTable;
extern const std::array<ThemeLook, kThemeTypeCount> kThemeLookTable;
extern const std::array<ThemeAssets, kThemeTypeCount> kThemeAssetTable;

// The theme's name as the build log shows it ("Day", "Cotton Candy", ...).
std::string_view ThemeBuildName(ThemeType type);

// Fills `theme` for `type` from the tables: Create, colours, outline widths,
// balloon and tutorial colours, asset maps and font configuration; only Day is
// left unlocked. On failure writes "Error creating <Name> theme" and returns
// false. The sprite references (title and exit dialog) are set by the caller,
// which owns the asset catalogue; the exit dialog uses the theme's own
// panel-background tile, ThemedUiSprite(kPanelBackgndTile).
bool BuildTheme(ThemeType type, Theme& theme);

}  // namespace quor

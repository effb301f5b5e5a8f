/*
 * Fills one Theme record from the constant tables. BuildTheme checks the type and creates the
 * record, then uses the type's value as the row for looks, balloon colours, tutorial colours and
 * assets. The asset maps are built in two passes: a whole group by offset, then the theme's few
 * exceptions.
 */
#include <string>

#include "themes/catalogue/theme_catalogue.h"
#include "themes/record/log_line.h"

namespace quor {

namespace {

// The value `offset` places after `first` in the same enumeration.
template <typename E>
constexpr E Offset(E first, int offset) {
  // The cast checks nothing, so each themed group must list its values consecutively and in the
  // generic enumeration's order. With kHalloweenSkull as first, offset 0 gives kHalloweenSkull and
  // offset 1 the value declared after it.
  return static_cast<E>(static_cast<int>(first) + offset);
}

// Spreads the look's entries over the theme's setters; resume_numbers, for instance, feeds five of
// them.
void ApplyLook(const ThemeLook& look, Theme& theme) {
  theme.SetColorBalloon_Shine(look.balloon_shine);
  theme.SetColorText_PanelTitle(look.panel_title);
  theme.SetColorButtonTint(look.button_tint);
  theme.SetColorButtonText(GameColor::kWhite);
  theme.SetColorTextToogle_Tutorial(look.toggle_tutorial);
  theme.SetColorTextPanelInGame_StartText(look.in_game_start_text);
  theme.SetColorTextPanelScore_Time(look.score_time);
  theme.SetColorTextPanelScore_Points(look.score_points);
  theme.SetColorTextPanelResume_PointsNumber(look.resume_numbers);
  theme.SetColorTextPanelResume_ComboNumber(look.resume_numbers);
  theme.SetColorTextPanelResume_TotalPointsNumber(look.resume_numbers);
  theme.SetColorTextPanelResume_RecordPointsNumber(look.resume_numbers);
  theme.SetColorTextPanelResume_RecordComboNumber(look.resume_numbers);
  theme.SetColorTextPanelResume_PointsText(look.resume_texts);
  theme.SetColorTextPanelResume_ComboText(look.resume_texts);
  theme.SetColorTextPanelResume_RecordText(look.resume_texts);
  theme.SetColorTextPanelInGame_RecordPointsText(look.in_game_record_texts);
  theme.SetColorTextPanelInGame_RecordComboText(look.in_game_record_texts);
  theme.SetColorTextPanelInGame_RecordPointsNumber(look.in_game_record_numbers);
  theme.SetColorTextPanelInGame_RecordComboNumber(look.in_game_record_numbers);
  theme.SetColorTextPanelCredits_Job(look.credits_job);
  theme.SetColorTextPanelCredits_Name(look.credits_name);
  theme.SetColorScoreOutline(GameColor::kWhite);
  theme.SetWidthScoreOutline(0.2f);
  theme.SetColorNotScoreOutline(look.not_score_outline);
  theme.SetWidthNotScoreOutline(look.width_not_score_outline);
}

void ApplyAssets(const ThemeAssets& assets, Theme& theme) {
  for (int i = 0; i < kBalloonDecalCount; ++i) {
    theme.AddDecal(static_cast<BalloonDecal>(i), Offset(assets.decal_group, i));
  }
  // Runs after the group pass because it adds the same generic keys again: kNight gets kPainter,
  // kHeart and kBunch a second time, now with Halloween decals. The count is the limit, not the
  // array size, since unused elements are zero-initialised pairs.
  for (int i = 0; i < assets.decal_exception_count; ++i) {
    const auto& e = assets.decal_exceptions[static_cast<size_t>(i)];
    theme.AddDecal(e.generic, e.themed);
  }
  theme.AddMusicTrack(assets.music);
  // Sounds have no group in ThemeAssets: every theme starts from the regular set and differs only
  // through its exceptions.
  for (int i = 0; i < kSoundEffectCount; ++i) {
    theme.AddSound(static_cast<SoundEffect>(i), Offset(ThemeSoundEffect::kRegularBalloonDeath, i));
  }
  for (int i = 0; i < assets.sound_exception_count; ++i) {
    const auto& e = assets.sound_exceptions[static_cast<size_t>(i)];
    theme.AddSound(e.generic, e.themed);
  }
  for (int i = 0; i < kUiSpriteTypeCount; ++i) {
    theme.AddUiSprite(static_cast<UiSpriteType>(i), Offset(assets.tile_group, i));
  }
  // For kRaining, whose tiles come from the night group, this adds kScoreHeart again as
  // kRegularScoreHeart.
  for (int i = 0; i < assets.tile_exception_count; ++i) {
    const auto& e = assets.tile_exceptions[static_cast<size_t>(i)];
    theme.AddUiSprite(e.generic, e.themed);
  }
  theme.SetHudLocalConfiguration(assets.hud_local_configuration);
  for (int i = 0; i < kPsMaterialTypeCount; ++i) {
    theme.AddPsMaterial(static_cast<PsMaterialType>(i), Offset(assets.material_group, i));
  }
}

}  // namespace

// The names must stay in ThemeType order, which is not the order of kThemeBuildOrder. A value
// outside the range gives an empty view.
std::string_view ThemeBuildName(ThemeType type) {
  static constexpr std::array<std::string_view, kThemeTypeCount> kNames = {
      "Day", "Halloween", "Cotton Candy", "Xmas", "Raining", "Night", "Tv80s", "Pulp", "Sunset"};
  const int i = ToIndex(type);
  return i >= 0 && i < kThemeTypeCount ? kNames[static_cast<size_t>(i)] : std::string_view{};
}

bool BuildTheme(ThemeType type, Theme& theme) {
  const int index = ToIndex(type);
  // The range test comes first, so Create is never called with a type that has no table row.
  if (index < 0 || index >= kThemeTypeCount || !theme.Create(type)) {
    std::string line = "Error creating <";
    // A value without a name is logged as its number: 42 gives "Error creating <42> theme".
    if (index >= 0 && index < kThemeTypeCount) {
      line += ThemeBuildName(type);
    } else {
      line += std::to_string(index);
    }
    line += "> theme";
    LogLine(line);
    return false;
  }
  const auto row = static_cast<size_t>(index);

  ApplyLook(kThemeLookTable[row], theme);
  for (GameColor color : kThemeBalloonColorTable[row])
    theme.AddColor(color);
  // Index 0 is the skull, so the table's "phase 0" colour sits at index 1: kDayLightOrange for
  // kDay.
  for (int phase = 0; phase < kTutorialPhaseCount; ++phase) {
    theme.setTutorialBalloonColor(phase, kThemeTutorialColorTable[row][static_cast<size_t>(phase)]);
  }
  ApplyAssets(kThemeAssetTable[row], theme);
  // Daylight is free; every other theme waits for the records to earn it.
  if (type == ThemeType::kDay) theme.SetLocked(false);
  return true;
}

}  // namespace quor

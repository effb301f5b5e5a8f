// Everything that changes when the player changes the look of the game: the
// balloon colours, the themed asset maps (decals, sounds, interface tiles,
// particle materials, music), the text and button colours with their outline
// widths, the font configuration, and the theme's identity, price and state.
//
// The game asks the theme in force with a generic identifier and gets back a
// themed one; the asset catalogue turns that into the loaded asset. Colours are
// GameColor values, turned into channels by ColorTable when painted.
//
// A lookup outside its map writes one diagnostic line through LogLine and
// answers a neutral value (no asset, no themed identifier, kTransparent).
// Setters given a value outside their list store nothing.
//
// Enable switches the theme's background (through the asset catalogue) and its
// full-screen effects on the main camera.
//
// The asset catalogue and the player's records live in folders above this
// one: a theme reaches them through Links, which the game binds once at
// start-up (game/components/manager_binding.cpp). Unbound, as in a test of
// the record alone, a theme finds no asset and reads records of 0.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/game_types.h"
#include "themes/colors/game_color.h"
#include "themes/record/theme_types.h"

namespace engine {
struct Sprite;
struct AudioClip;
struct Material;
}  // namespace engine

// The best records the unlock rule compares a price with, indexed by GameMode.
// Only Classic, Arcade and Challenge count; Relax records never unlock a theme.
struct ThemeUnlockRecords {
  std::array<int32_t, quor::kGameModeCount> best_points{};
  std::array<int32_t, quor::kGameModeCount> best_combo{};
};

class ThemeAssets;

class Theme {
 public:
  // What every theme reaches above its folder; each answers nullptr or
  // empty records when there is none.
  struct Links {
    std::function<ThemeAssets*()> assets;
    std::function<ThemeUnlockRecords()> records;
  };
  static Links& links();

  static constexpr int kMaxColorsInTheme = 10;
  // Slot 0 always holds kTransparent: the match rules read it as "no colour yet".
  static constexpr int kTransparentColorIndex = 0;

  // Fills the record from the theme table entry of `theme`: identity and price,
  // locked and not in force, slot 0 transparent, empty maps (every entry 0), and
  // the default shine and theme-panel colours. False, changing nothing, when the
  // table has no entry of that type.
  bool Create(quor::ThemeType theme);

  // True (and sets HasToBeUnlocked) when a best Classic, Arcade or Challenge
  // value of the price's kind reaches the price. Never clears the flag.
  bool CheckForUnlocking(const ThemeUnlockRecords& records);
  // The same against the game's records (the game flow's best values, through
  // Links; all 0 when there is no game flow).
  bool CheckForUnlocking();

  // Shows or hides this theme's background and switches its camera effects,
  // writing their settings first (on disable too); then Enabled = enable.
  void Enable(bool enable);

  // Identity and state.
  const std::string& Name() const { return name_; }
  void SetName(std::string_view name) { name_ = name; }
  quor::ThemeType Type() const { return type_; }
  void SetType(quor::ThemeType type) { type_ = type; }
  quor::ThemePriceType PriceType() const { return price_type_; }
  void SetPriceType(quor::ThemePriceType price_type) { price_type_ = price_type; }
  int32_t Price() const { return price_; }
  void SetPrice(int32_t price) { price_ = price; }
  const std::string& Localization() const { return localization_; }
  void SetLocalization(std::string_view key) { localization_ = key; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Locked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  // The unlock rule has been met and the themes panel has not shown it yet.
  bool HasToBeUnlocked() const { return has_to_be_unlocked_; }
  void SetHasToBeUnlocked(bool value) { has_to_be_unlocked_ = value; }

  // Balloon colour slots. Slot 0 is transparent; balloon colours are slots
  // MinColorRange() to MaxColorRange() - 1.
  void AddColor(quor::GameColor color);
  quor::GameColor getGameColor(int index) const;
  bool isTransparent(int color_index) const { return color_index == kTransparentColorIndex; }
  int getTransparentColorIndex() const { return kTransparentColorIndex; }
  int MinColorRange() const { return 1; }
  int MaxColorRange() const { return total_colors_; }

  // The colour of the balloon each tutorial phase shows, and its slot (-1 when
  // no used slot holds it).
  void setTutorialBalloonColor(int phase_index, quor::GameColor color);
  quor::GameColor TutorialBalloonColor(int phase_index) const;
  int TutorialBalloonColorIndex(int phase_index) const;

  // Map setters: store the themed value at the generic value's position.
  void AddDecal(quor::BalloonDecal decal_id, quor::ThemeDecal theme_decal_id);
  void AddMusicTrack(quor::MusicTrack track_id);
  void AddSound(quor::SoundEffect sound_id, quor::ThemeSoundEffect theme_sound_id);
  void AddUiSprite(quor::UiSpriteType ui_spr_id, quor::ThemeUiSpriteType theme_ui_spr_id);
  void AddPsMaterial(quor::PsMaterialType ps_mat_id, quor::PsThemeMaterialType theme_ps_mat_id);

  // Themed identifiers for a generic one; empty (after the diagnostic line) when
  // the generic value is outside the map.
  std::optional<quor::ThemeDecal> ThemedDecal(quor::BalloonDecal decal_id) const;
  std::optional<quor::ThemeSoundEffect> ThemedSound(quor::SoundEffect sound_id) const;
  std::optional<quor::ThemeUiSpriteType> ThemedUiSprite(quor::UiSpriteType ui_spr_id) const;
  std::optional<quor::PsThemeMaterialType> ThemedPsMaterial(quor::PsMaterialType ps_mat_id) const;
  quor::ThemeMusicTrack ThemedMusicTrack() const { return music_tracks_list_[0]; }

  // The loaded assets for a generic identifier, from the asset catalogue;
  // nullptr when the value is outside the map (after the diagnostic line) or
  // nothing is loaded for it.
  const engine::Sprite* SpriteDecalRef(quor::BalloonDecal decal_id) const;
  const engine::AudioClip* SoundEffectRef(quor::SoundEffect sound_id) const;
  const engine::Sprite* UiSpriteRef(quor::UiSpriteType ui_spr_id) const;
  const engine::Material* PsMaterialRef(quor::PsMaterialType ps_mat_id) const;
  const engine::AudioClip* MusicTrackRef() const;

  // The main-menu title and the exit dialog's image, set by the catalogue.
  const engine::Sprite* SpriteMainMenuTitle() const { return sprite_main_menu_title_; }
  void SetSpriteMainMenuTitle(const engine::Sprite* sprite) { sprite_main_menu_title_ = sprite; }
  const engine::Sprite* SpriteExitDialog() const { return sprite_exit_dialog_; }
  void SetSpriteExitDialog(const engine::Sprite* sprite) { sprite_exit_dialog_ = sprite; }

  // Text and button colours, outline widths (text renderer units, 0 to 1).
  quor::GameColor ColorBalloon_Shine() const { return color_balloon_shine_; }
  void SetColorBalloon_Shine(quor::GameColor color) { color_balloon_shine_ = color; }
  quor::GameColor ColorText_PanelTitle() const { return color_text_panel_title_; }
  void SetColorText_PanelTitle(quor::GameColor color) { color_text_panel_title_ = color; }
  quor::GameColor ColorButtonTint() const { return color_button_tint_; }
  void SetColorButtonTint(quor::GameColor color) { color_button_tint_ = color; }
  quor::GameColor ColorButtonText() const { return color_button_text_; }
  void SetColorButtonText(quor::GameColor color) { color_button_text_ = color; }
  quor::GameColor ColorTextToogle_Tutorial() const { return color_text_toogle_tutorial_; }
  void SetColorTextToogle_Tutorial(quor::GameColor color) { color_text_toogle_tutorial_ = color; }
  quor::GameColor ColorTextPanelScore_Time() const { return color_text_panel_score_time_; }
  void SetColorTextPanelScore_Time(quor::GameColor color) { color_text_panel_score_time_ = color; }
  quor::GameColor ColorTextPanelScore_Points() const { return color_text_panel_score_points_; }
  void SetColorTextPanelScore_Points(quor::GameColor color) {
    color_text_panel_score_points_ = color;
  }
  quor::GameColor ColorTextPanelResume_PointsNumber() const {
    return color_text_panel_resume_points_number_;
  }
  void SetColorTextPanelResume_PointsNumber(quor::GameColor color) {
    color_text_panel_resume_points_number_ = color;
  }
  quor::GameColor ColorTextPanelResume_ComboNumber() const {
    return color_text_panel_resume_combo_number_;
  }
  void SetColorTextPanelResume_ComboNumber(quor::GameColor color) {
    color_text_panel_resume_combo_number_ = color;
  }
  quor::GameColor ColorTextPanelResume_TotalPointsNumber() const {
    return color_text_panel_resume_total_points_number_;
  }
  void SetColorTextPanelResume_TotalPointsNumber(quor::GameColor color) {
    color_text_panel_resume_total_points_number_ = color;
  }
  quor::GameColor ColorTextPanelResume_RecordPointsNumber() const {
    return color_text_panel_resume_record_points_number_;
  }
  void SetColorTextPanelResume_RecordPointsNumber(quor::GameColor color) {
    color_text_panel_resume_record_points_number_ = color;
  }
  quor::GameColor ColorTextPanelResume_RecordComboNumber() const {
    return color_text_panel_resume_record_combo_number_;
  }
  void SetColorTextPanelResume_RecordComboNumber(quor::GameColor color) {
    color_text_panel_resume_record_combo_number_ = color;
  }
  quor::GameColor ColorTextPanelResume_PointsText() const {
    return color_text_panel_resume_points_text_;
  }
  void SetColorTextPanelResume_PointsText(quor::GameColor color) {
    color_text_panel_resume_points_text_ = color;
  }
  quor::GameColor ColorTextPanelResume_ComboText() const {
    return color_text_panel_resume_combo_text_;
  }
  void SetColorTextPanelResume_ComboText(quor::GameColor color) {
    color_text_panel_resume_combo_text_ = color;
  }
  quor::GameColor ColorTextPanelResume_RecordText() const {
    return color_text_panel_resume_record_text_;
  }
  void SetColorTextPanelResume_RecordText(quor::GameColor color) {
    color_text_panel_resume_record_text_ = color;
  }
  quor::GameColor ColorTextPanelInGame_StartText() const {
    return color_text_panel_in_game_start_text_;
  }
  void SetColorTextPanelInGame_StartText(quor::GameColor color) {
    color_text_panel_in_game_start_text_ = color;
  }
  quor::GameColor ColorTextPanelInGame_RecordPointsText() const {
    return color_text_panel_in_game_record_points_text_;
  }
  void SetColorTextPanelInGame_RecordPointsText(quor::GameColor color) {
    color_text_panel_in_game_record_points_text_ = color;
  }
  quor::GameColor ColorTextPanelInGame_RecordComboText() const {
    return color_text_panel_in_game_record_combo_text_;
  }
  void SetColorTextPanelInGame_RecordComboText(quor::GameColor color) {
    color_text_panel_in_game_record_combo_text_ = color;
  }
  quor::GameColor ColorTextPanelInGame_RecordPointsNumber() const {
    return color_text_panel_in_game_record_points_number_;
  }
  void SetColorTextPanelInGame_RecordPointsNumber(quor::GameColor color) {
    color_text_panel_in_game_record_points_number_ = color;
  }
  quor::GameColor ColorTextPanelInGame_RecordComboNumber() const {
    return color_text_panel_in_game_record_combo_number_;
  }
  void SetColorTextPanelInGame_RecordComboNumber(quor::GameColor color) {
    color_text_panel_in_game_record_combo_number_ = color;
  }
  quor::GameColor ColorTextPanelCredits_Job() const { return color_text_panel_credits_job_; }
  void SetColorTextPanelCredits_Job(quor::GameColor color) {
    color_text_panel_credits_job_ = color;
  }
  quor::GameColor ColorTextPanelCredits_Name() const { return color_text_panel_credits_name_; }
  void SetColorTextPanelCredits_Name(quor::GameColor color) {
    color_text_panel_credits_name_ = color;
  }
  quor::GameColor ColorScoreOutline() const { return color_score_outline_; }
  void SetColorScoreOutline(quor::GameColor color) { color_score_outline_ = color; }
  quor::GameColor ColorNotScoreOutline() const { return color_not_score_outline_; }
  void SetColorNotScoreOutline(quor::GameColor color) { color_not_score_outline_ = color; }
  quor::GameColor ColorThemePanel_TextLocked() const { return color_theme_panel_text_locked_; }
  void SetColorThemePanel_TextLocked(quor::GameColor color) {
    color_theme_panel_text_locked_ = color;
  }
  quor::GameColor ColorThemePanel_IconLocked() const { return color_theme_panel_icon_locked_; }
  void SetColorThemePanel_IconLocked(quor::GameColor color) {
    color_theme_panel_icon_locked_ = color;
  }
  quor::GameColor ColorThemePanel_IconEnabled() const { return color_theme_panel_icon_enabled_; }
  void SetColorThemePanel_IconEnabled(quor::GameColor color) {
    color_theme_panel_icon_enabled_ = color;
  }
  float WidthScoreOutline() const { return width_score_outline_; }
  void SetWidthScoreOutline(float width) { width_score_outline_ = width; }
  float WidthNotScoreOutline() const { return width_not_score_outline_; }
  void SetWidthNotScoreOutline(float width) { width_not_score_outline_ = width; }

  // The font configuration resource used while this theme is in force.
  const std::string& HudLocalConfiguration() const { return hud_local_configuration_; }
  void SetHudLocalConfiguration(std::string_view name) { hud_local_configuration_ = name; }

 private:
  std::string name_;
  quor::ThemeType type_ = quor::ThemeType::kDay;
  quor::ThemePriceType price_type_ = quor::ThemePriceType::kPoints;
  int32_t price_ = 0;
  std::string localization_;
  bool enabled_ = false;
  bool locked_ = true;
  bool has_to_be_unlocked_ = false;

  // Lists are fixed arrays; the totals say how much of each a created record
  // uses (all of the map, none before Create).
  int total_colors_ = 0;
  std::array<quor::GameColor, kMaxColorsInTheme> color_list_{};
  std::array<quor::GameColor, quor::kTutorialPhaseCount> tutorial_balloon_color_{};
  int total_decals_ = 0;
  std::array<quor::ThemeDecal, quor::kBalloonDecalCount> decal_list_{};
  int total_music_tracks_ = 0;
  std::array<quor::ThemeMusicTrack, 1> music_tracks_list_{};
  int total_sounds_ = 0;
  std::array<quor::ThemeSoundEffect, quor::kSoundEffectCount> sound_list_{};
  int total_ui_sprites_ = 0;
  std::array<quor::ThemeUiSpriteType, quor::kUiSpriteTypeCount> ui_sprites_list_{};
  int total_ps_materials_ = 0;
  std::array<quor::PsThemeMaterialType, quor::kPsMaterialTypeCount> ps_material_list_{};

  const engine::Sprite* sprite_main_menu_title_ = nullptr;
  const engine::Sprite* sprite_exit_dialog_ = nullptr;

  quor::GameColor color_balloon_shine_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_title_ = quor::GameColor::kWhite;
  quor::GameColor color_button_tint_ = quor::GameColor::kWhite;
  quor::GameColor color_button_text_ = quor::GameColor::kWhite;
  quor::GameColor color_text_toogle_tutorial_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_score_time_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_score_points_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_points_number_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_combo_number_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_total_points_number_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_record_points_number_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_record_combo_number_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_points_text_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_combo_text_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_resume_record_text_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_in_game_start_text_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_in_game_record_points_text_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_in_game_record_combo_text_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_in_game_record_points_number_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_in_game_record_combo_number_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_credits_job_ = quor::GameColor::kWhite;
  quor::GameColor color_text_panel_credits_name_ = quor::GameColor::kWhite;
  quor::GameColor color_score_outline_ = quor::GameColor::kWhite;
  quor::GameColor color_not_score_outline_ = quor::GameColor::kWhite;
  quor::GameColor color_theme_panel_text_locked_ = quor::GameColor::kWhite;
  quor::GameColor color_theme_panel_icon_locked_ = quor::GameColor::kWhite;
  quor::GameColor color_theme_panel_icon_enabled_ = quor::GameColor::kWhite;
  float width_score_outline_ = 0.0f;
  float width_not_score_outline_ = 0.0f;

  std::string hud_local_configuration_;
};

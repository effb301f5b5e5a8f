/*
 * Implements one theme's record: Create copies identity and price from the theme table and resets
 * the maps, the adders fill them, and the lookups turn a generic identifier into a themed one. The
 * asset getters go one step further and hand the themed value to the asset catalogue, reached
 * through Links. Create has to come first, because the map lengths are 0 until then and the
 * range-checked map adders would drop their values. The links are shared by all records, while
 * colours, maps and flags belong to each one.
 */
#include "themes/record/theme.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "themes/record/log_line.h"
#include "themes/record/theme_assets.h"
#include "themes/record/theme_base.h"
#include "themes/record/theme_effects.h"

namespace {

using quor::GameColor;

// Asks the link at each call and keeps nothing, so a catalogue bound later is found. Null means
// either no link or no catalogue behind it.
ThemeAssets* Assets() {
  const Theme::Links& bound = Theme::links();
  return bound.assets ? bound.assets() : nullptr;
}

// "<what> <value> is out of range (<length>)", the one shape of every
// diagnostic line this record writes.
void LogOutOfRange(std::string_view what, int value, int length) {
  // For "color index", 12 and 4 the line reads "Error: color index 12 is out of range (4)". The
  // bracket holds the length, one more than the last valid value.
  std::string line = "Error: ";
  line += what;
  line += ' ';
  line += std::to_string(value);
  line += " is out of range (";
  line += std::to_string(length);
  line += ')';
  quor::LogLine(line);
}

bool InRange(int value, int length) {
  return value >= 0 && value < length;
}

// Looks a generic value up in a themed map, or writes the diagnostic line.
template <typename Themed, size_t N>
std::optional<Themed> Lookup(const std::array<Themed, N>& map, int length, int value,
                             std::string_view what) {
  // The only check before the array is indexed, so length must not exceed N.
  if (!InRange(value, length)) {
    LogOutOfRange(what, value, length);
    return std::nullopt;
  }
  return map[static_cast<size_t>(value)];
}

// Unlike Lookup, drops a value outside the map without writing a line.
template <typename Themed, size_t N>
void Store(std::array<Themed, N>& map, int length, int value, Themed themed) {
  if (InRange(value, length)) map[static_cast<size_t>(value)] = themed;
}

}  // namespace

bool Theme::Create(quor::ThemeType theme) {
  const ThemeBase* entry = nullptr;
  for (const ThemeBase& candidate : kThemeBaseTable) {
    if (candidate.Type() == theme) {
      entry = &candidate;
      break;
    }
  }
  // Tested before the first assignment, which is what leaves the record untouched on failure.
  if (entry == nullptr) return false;

  name_ = entry->Name();
  type_ = entry->Type();
  price_type_ = entry->PriceType();
  price_ = entry->Price();
  localization_ = entry->Localization();
  enabled_ = false;
  // Holds for every entry whatever its price, so a free theme also needs SetLocked(false) before
  // ThemeManager::EnableTheme accepts it.
  locked_ = true;
  has_to_be_unlocked_ = false;

  total_colors_ = 0;
  color_list_.fill(GameColor{});
  tutorial_balloon_color_.fill(GameColor{});
  // The totals cover whole maps from the start, so looking up an entry that was never stored
  // succeeds with themed value 0 instead of logging.
  total_decals_ = quor::kBalloonDecalCount;
  decal_list_.fill(quor::ThemeDecal{});
  total_music_tracks_ = 1;
  music_tracks_list_.fill(quor::ThemeMusicTrack{});
  total_sounds_ = quor::kSoundEffectCount;
  sound_list_.fill(quor::ThemeSoundEffect{});
  total_ui_sprites_ = quor::kUiSpriteTypeCount;
  ui_sprites_list_.fill(quor::ThemeUiSpriteType{});
  total_ps_materials_ = quor::kPsMaterialTypeCount;
  ps_material_list_.fill(quor::PsThemeMaterialType{});

  // Relies on total_colors_ being 0 here to land in slot 0, which isTransparent compares against.
  // The next AddColor then takes slot 1, the start of MinColorRange.
  AddColor(GameColor::kTransparent);

  // Of the text, panel and shine colours only these four are reset. The others, the outline
  // widths, the sprites and the font configuration keep their values when Create runs on a used
  // record.
  color_theme_panel_text_locked_ = GameColor::kBlack;
  color_theme_panel_icon_locked_ = GameColor::kBlack;
  color_theme_panel_icon_enabled_ = GameColor::kGreenAcid;
  color_balloon_shine_ = GameColor::kWhite;
  return true;
}

Theme::Links& Theme::links() {
  // Built at the first call, so binding does not depend on the order in which static objects are
  // initialised.
  static Links bound;
  return bound;
}

bool Theme::CheckForUnlocking(const ThemeUnlockRecords& records) {
  // Any price type other than kPoints is compared with combos. For a price of 500 points, bests of
  // 320 in Classic and 500 in Arcade are enough, since an equal value counts.
  const auto& best =
      price_type_ == quor::ThemePriceType::kPoints ? records.best_points : records.best_combo;
  for (quor::GameMode mode :
       {quor::GameMode::kClassic, quor::GameMode::kArcade, quor::GameMode::kChallenge}) {
    if (best[static_cast<size_t>(quor::ToIndex(mode))] >= price_) has_to_be_unlocked_ = true;
  }
  // Answers with the flag and not with this comparison alone, so once the rule was met the result
  // stays true, even for lower records, until the flag is cleared.
  return has_to_be_unlocked_;
}

bool Theme::CheckForUnlocking() {
  const Links& bound = links();
  // Records of 0 still reach a price of 0, so such a theme passes even with no link bound.
  return CheckForUnlocking(bound.records ? bound.records() : ThemeUnlockRecords{});
}

void Theme::Enable(bool enable) {
  if (ThemeAssets* assets = Assets()) {
    assets->EnableBackground(type_, enable);
  } else {
    quor::LogLine("WARNING: no asset catalogue to show the theme's background");
  }
  engine::Engine* engine = engine::Engine::Current();
  if (engine::Camera* camera = engine ? engine->main_camera() : nullptr) {
    quor::ApplyThemeEffects(type_, enable, camera->effects());
  } else {
    quor::LogLine("WARNING: no main camera for the theme's effects");
  }
  // Set even when the catalogue or the camera was missing, so it tells what was last requested and
  // not what is shown. ThemeManager::EnableTheme then returns early for this record and does not
  // retry the part that was skipped.
  enabled_ = enable;
}

void Theme::AddColor(GameColor color) {
  // The limit includes slot 0, which leaves room for nine balloon colours; a tenth is logged and
  // dropped.
  if (total_colors_ >= kMaxColorsInTheme) {
    LogOutOfRange("color slot", total_colors_, kMaxColorsInTheme);
    return;
  }
  color_list_[static_cast<size_t>(total_colors_)] = color;
  ++total_colors_;
}

GameColor Theme::getGameColor(int index) const {
  // Checked against the slots in use, not the capacity: with 5 colours added, index 7 fits the
  // array but still answers kTransparent.
  if (!InRange(index, total_colors_)) {
    LogOutOfRange("color index", index, total_colors_);
    return GameColor::kTransparent;
  }
  return color_list_[static_cast<size_t>(index)];
}

void Theme::setTutorialBalloonColor(int phase_index, GameColor color) {
  // The bound is the fixed phase count, so this works even before Create, but Create then
  // overwrites the colour.
  if (!InRange(phase_index, quor::kTutorialPhaseCount)) {
    LogOutOfRange("tutorial phase", phase_index, quor::kTutorialPhaseCount);
    return;
  }
  tutorial_balloon_color_[static_cast<size_t>(phase_index)] = color;
}

GameColor Theme::TutorialBalloonColor(int phase_index) const {
  if (!InRange(phase_index, quor::kTutorialPhaseCount)) {
    LogOutOfRange("tutorial phase", phase_index, quor::kTutorialPhaseCount);
    return GameColor::kTransparent;
  }
  return tutorial_balloon_color_[static_cast<size_t>(phase_index)];
}

int Theme::TutorialBalloonColorIndex(int phase_index) const {
  if (!InRange(phase_index, quor::kTutorialPhaseCount)) {
    LogOutOfRange("tutorial phase", phase_index, quor::kTutorialPhaseCount);
    return -1;
  }
  const GameColor wanted = tutorial_balloon_color_[static_cast<size_t>(phase_index)];
  // The lowest matching slot wins when a colour was added twice. The result depends on the colours
  // added so far, so it is meaningful only once the slots are filled.
  for (int slot = 0; slot < total_colors_; ++slot) {
    if (color_list_[static_cast<size_t>(slot)] == wanted) return slot;
  }
  // Same answer as for a bad phase, but without a log line.
  return -1;
}

void Theme::AddDecal(quor::BalloonDecal decal_id, quor::ThemeDecal theme_decal_id) {
  Store(decal_list_, total_decals_, static_cast<int>(decal_id), theme_decal_id);
}

// A theme has one track, so a later call replaces the earlier one. No range check is needed, as
// the track is the stored value and not a position.
void Theme::AddMusicTrack(quor::MusicTrack track_id) {
  // Both enumerations share their values.
  music_tracks_list_[0] = static_cast<quor::ThemeMusicTrack>(track_id);
}

void Theme::AddSound(quor::SoundEffect sound_id, quor::ThemeSoundEffect theme_sound_id) {
  Store(sound_list_, total_sounds_, static_cast<int>(sound_id), theme_sound_id);
}

void Theme::AddUiSprite(quor::UiSpriteType ui_spr_id, quor::ThemeUiSpriteType theme_ui_spr_id) {
  Store(ui_sprites_list_, total_ui_sprites_, static_cast<int>(ui_spr_id), theme_ui_spr_id);
}

void Theme::AddPsMaterial(quor::PsMaterialType ps_mat_id,
                          quor::PsThemeMaterialType theme_ps_mat_id) {
  Store(ps_material_list_, total_ps_materials_, static_cast<int>(ps_mat_id), theme_ps_mat_id);
}

std::optional<quor::ThemeDecal> Theme::ThemedDecal(quor::BalloonDecal decal_id) const {
  return Lookup(decal_list_, total_decals_, static_cast<int>(decal_id), "decal index");
}

std::optional<quor::ThemeSoundEffect> Theme::ThemedSound(quor::SoundEffect sound_id) const {
  return Lookup(sound_list_, total_sounds_, static_cast<int>(sound_id), "sound index");
}

std::optional<quor::ThemeUiSpriteType> Theme::ThemedUiSprite(quor::UiSpriteType ui_spr_id) const {
  return Lookup(ui_sprites_list_, total_ui_sprites_, static_cast<int>(ui_spr_id),
                "ui sprite index");
}

std::optional<quor::PsThemeMaterialType> Theme::ThemedPsMaterial(
    quor::PsMaterialType ps_mat_id) const {
  return Lookup(ps_material_list_, total_ps_materials_, static_cast<int>(ps_mat_id),
                "ps material index");
}

const engine::Sprite* Theme::SpriteDecalRef(quor::BalloonDecal decal_id) const {
  // Looked up before the catalogue is consulted, so a bad value is logged even when no catalogue
  // is bound.
  const auto themed = ThemedDecal(decal_id);
  const ThemeAssets* assets = Assets();
  return themed && assets ? assets->SpriteDecalRef(static_cast<int>(*themed)) : nullptr;
}

const engine::AudioClip* Theme::SoundEffectRef(quor::SoundEffect sound_id) const {
  const auto themed = ThemedSound(sound_id);
  const ThemeAssets* assets = Assets();
  return themed && assets ? assets->SoundEffectRef(static_cast<int>(*themed)) : nullptr;
}

const engine::Sprite* Theme::UiSpriteRef(quor::UiSpriteType ui_spr_id) const {
  const auto themed = ThemedUiSprite(ui_spr_id);
  const ThemeAssets* assets = Assets();
  return themed && assets ? assets->UiSpriteRef(static_cast<int>(*themed)) : nullptr;
}

const engine::Material* Theme::PsMaterialRef(quor::PsMaterialType ps_mat_id) const {
  const auto themed = ThemedPsMaterial(ps_mat_id);
  const ThemeAssets* assets = Assets();
  // The catalogue is indexed by the themed value, never by the generic one the caller passed.
  return themed && assets ? assets->PsMaterialRef(static_cast<int>(*themed)) : nullptr;
}

const engine::AudioClip* Theme::MusicTrackRef() const {
  const ThemeAssets* assets = Assets();
  // The single entry always exists, so there is no lookup to fail; before AddMusicTrack this asks
  // for the track of value 0.
  return assets ? assets->MusicTrackRef(static_cast<int>(ThemedMusicTrack())) : nullptr;
}

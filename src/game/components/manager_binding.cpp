/*
 * Connects the single-instance managers by filling static records of callbacks, and carries values
 * between those managers and the saved record. The callbacks store no manager pointer: they read
 * the static instance when invoked, so a manager created later is found, and an absent one gives
 * null, an empty optional, false or no action. ApplySavedRecord and CollectSavedRecord are the two
 * directions of the save path, so a setting that must survive a restart needs its line in both,
 * unless the game flow takes it from the record itself.
 */
#include "game/components/manager_binding.h"

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "hud/manager/hud_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "themes/fonts/font_manager.h"
#include "themes/manager/theme_manager.h"
#include "themes/record/theme.h"
#include "tutorial/controller/tutorial.h"

namespace {

// Null stands for "no theme to ask", here because the theme manager does not exist; the callers
// test for it.
const Theme* CurrentTheme() {
  return ThemeManager::instance ? ThemeManager::instance->CurrentTheme() : nullptr;
}

// The best records the theme prices are compared with.
ThemeUnlockRecords BestRecords() {
  // Without a game manager the caller gets this record with its initial values, not an error.
  ThemeUnlockRecords records;
  const GameManager* game = GameManager::instance;
  if (!game) return records;
  using quor::GameMode;
  // The arrays are indexed by the mode's own index, so the points and the combo of one mode share
  // a slot number.
  auto at = [](GameMode mode) { return static_cast<size_t>(quor::ToIndex(mode)); };
  records.best_points[at(GameMode::kClassic)] = game->LevelBestPoints_Classic();
  records.best_points[at(GameMode::kArcade)] = game->LevelBestPoints_Arcade();
  records.best_points[at(GameMode::kChallenge)] = game->LevelBestPoints_Challenge();
  records.best_combo[at(GameMode::kClassic)] = game->LevelBestCombo_Classic();
  records.best_combo[at(GameMode::kArcade)] = game->LevelBestCombo_Arcade();
  records.best_combo[at(GameMode::kChallenge)] = game->LevelBestCombo_Challenge();
  return records;
}

// A loaded record's values to the managers: the audio switches, the tutorial
// and colour-mark switches, the records. The language, theme and new-theme
// flag wait for the game flow, which takes them once the themes exist.
void ApplySavedRecord(const SavedGameData& d) {
  // Each manager is tested by itself, so one that is absent loses only its own share of the
  // record.
  if (AudioManager* audio = AudioManager::instance) {
    audio->SetSoundEnabled(d.sound_enabled);
    // Nothing plays yet at start-up, so this only sets the music volume.
    audio->SetMusicEnabled(d.music_enabled);
    audio->SetVibrationEnabled(d.vibration_enabled);
  }
  if (HudManager* hud = HudManager::instance) {
    // This has to come before the tutorial switch, whose value depends on reading the interactable
    // flag back. With interactable false and a saved tutorial_enabled of false, the switch still
    // ends up true.
    hud->SetTutorialInteractable(d.tutorial_interactable);
    // A player who never finished a tutorial has it on, whatever the file
    // says: the switch is only theirs once it can be used.
    hud->SetTutorialEnabled(hud->TutorialInteractable() ? d.tutorial_enabled : true);
    hud->SetColorMarksEnabled(d.color_marks_enabled);
  }
  if (GameManager* game = GameManager::instance) {
    game->SetLevelBestPoints_Classic(d.best_score_classic);
    game->SetLevelBestPoints_Arcade(d.best_score_arcade);
    game->SetLevelBestPoints_Challenge(d.best_score_challenge);
    game->SetLevelBestPoints_Relax(d.best_score_relax);
    game->SetLevelBestCombo_Classic(d.best_combo_classic);
    game->SetLevelBestCombo_Arcade(d.best_combo_arcade);
    game->SetLevelBestCombo_Challenge(d.best_combo_challenge);
    game->SetLevelBestCombo_Relax(d.best_combo_relax);
  }
}

// The managers' values back into the record before a save.
void CollectSavedRecord(SavedGameData& d) {
  // When a manager is absent its fields in d are left untouched, so the save keeps the values the
  // record already held.
  if (const AudioManager* audio = AudioManager::instance) {
    d.sound_enabled = audio->SoundEnabled();
    d.music_enabled = audio->MusicEnabled();
    d.vibration_enabled = audio->VibrationEnabled();
  }
  const HudManager* hud = HudManager::instance;
  if (hud) {
    d.language = hud->Language();
    d.tutorial_enabled = hud->TutorialEnabled();
    d.tutorial_interactable = hud->TutorialInteractable();
    d.color_marks_enabled = hud->ColorMarksEnabled();
  }
  if (const GameManager* game = GameManager::instance) {
    d.best_score_classic = game->LevelBestPoints_Classic();
    d.best_score_arcade = game->LevelBestPoints_Arcade();
    d.best_score_challenge = game->LevelBestPoints_Challenge();
    d.best_score_relax = game->LevelBestPoints_Relax();
    d.best_combo_classic = game->LevelBestCombo_Classic();
    d.best_combo_arcade = game->LevelBestCombo_Arcade();
    d.best_combo_challenge = game->LevelBestCombo_Challenge();
    d.best_combo_relax = game->LevelBestCombo_Relax();
  }
  // Without a current theme the record keeps the theme it came with, so a save made before one is
  // enabled does not lose the player's choice.
  if (const Theme* current = CurrentTheme()) d.current_theme = current->Type();
  if (hud) d.new_theme_available = hud->NewThemeAvailable();
}

}  // namespace

void BindManagers() {
  // The assignment replaces the whole record, so binding again starts from a clean set and a
  // member not named here returns to its default.
  services() = {
      .game = [] { return GameManager::instance; },
      .level = [] { return LevelManager::instance; },
      .pool = [] { return PoolManager::instance; },
      .themes = [] { return ThemeManager::instance; },
      .audio = [] { return AudioManager::instance; },
      .hud = [] { return HudManager::instance; },
      .tutorial = [] { return Tutorial::instance; },
  };
  // The return type is written out because the lambda must yield the interface pointer, not a
  // PoolManager pointer; the conversion needs the full class definition, hence the include.
  Theme::links() = {
      .assets = []() -> ThemeAssets* { return PoolManager::instance; },
      .records = BestRecords,
  };
  PoolManager::links() = {.current_theme = CurrentTheme};
  HudManager::links() = {.choices = []() -> HudChoices* { return GameManager::instance; }};
  BalloonScript::links() = {
      .escaped =
          [](int index_ref, engine::Vec3 position) {
            // A balloon can report while no level manager exists, in which case the event is
            // dropped.
            if (LevelManager::instance)
              LevelManager::instance->OnBalloonOutOfScreen(index_ref, position);
          },
      .popped =
          [](int index_ref) {
            if (LevelManager::instance) LevelManager::instance->OnBalloonTapped(index_ref);
          },
      .top_bar_world_height = []() -> std::optional<float> {
        // An empty optional, unlike a height of 0, tells the balloon that there is no bar to
        // measure against.
        if (!HudManager::instance) return std::nullopt;
        return HudManager::instance->TopBarWorldHeight();
      },
      .color_marks_enabled =
          [] { return HudManager::instance && HudManager::instance->ColorMarksEnabled(); },
  };
  LevelManager::links() = {.events = []() -> MatchEvents* { return GameManager::instance; }};
  PlayerPrefsManager::links() = {.apply = ApplySavedRecord, .collect = CollectSavedRecord};
  // The text is returned by value, so the font code holds its own copy and does not depend on the
  // theme staying alive.
  FontManager::links() = {.theme_configuration = []() -> std::optional<std::string> {
    if (const Theme* theme = CurrentTheme()) return theme->HudLocalConfiguration();
    return std::nullopt;
  }};
}

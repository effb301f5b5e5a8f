/*
 * Moves the one saved record between the file, memory and the managers. LoadGameData fills the
 * record from the file, or with defaults when that fails, then pushes the values out to the
 * managers; SaveGameData pulls them back in, turns the record into enciphered JSON and replaces
 * the file. All state is static and shared, so a load must come before the first save: the save
 * reuses the application code and version numbers the load left in the record.
 */
#include "persistence/prefs/player_prefs_manager.h"

#include <system_error>

#include "audio/manager/audio_manager.h"
#include "game/flow/game_manager.h"
#include "hud/localization/device_language.h"
#include "hud/manager/hud_manager.h"
#include "persistence/codec/save_cipher.h"
#include "persistence/prefs/save_file.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"
#include "themes/manager/theme_manager.h"
#include "themes/record/theme.h"

namespace {

// A save is a few hundred bytes; anything far larger is not one of ours.
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;

}  // namespace

std::filesystem::path PlayerPrefsManager::SaveFilePath(engine::DeviceServices& device) {
  return device.PersistentDataPath() / (kSecurityModeEnabled ? kFileNameSecured : kFileNameRaw);
}

void PlayerPrefsManager::LoadGameData(engine::DeviceServices& device) {
  ++load_count_;
  // A staged record short-circuits the file read, and the flag stays set until Reset, so later
  // loads skip the file too.
  if (!record_staged_ && !ReadSaveFile(device)) {
    // Nothing is written now: the file is created at the next save.
    ResetToDefaultValues(device);
  }
  SetupValuesFromFile();
}

bool PlayerPrefsManager::ReadSaveFile(engine::DeviceServices& device) {
  const std::filesystem::path path = SaveFilePath(device);
  // Without a persistent folder the path is a bare file name, which would resolve against the
  // working directory.
  if (!path.has_parent_path()) return false;  // no persistent folder
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return false;
  std::optional<SavedGameData> record;
  if (std::optional<std::string> text = save_file::ReadWhole(path, kMaxSaveFileBytes)) {
    if (kSecurityModeEnabled) {
      // A failed decipher leaves `text` empty, hence the second test before parsing.
      text = save_codec::Decrypt(*text, save_codec::MakeSaveKey(device.DeviceUniqueIdentifier()));
    }
    if (text) record = save_codec::ParseJsonText(*text);
  }
  if (record) {
    // The record is stored before it is checked because IsConfigurationValid looks at the shared
    // copy. If it is refused, the caller's ResetToDefaultValues overwrites every field, so nothing
    // of it lingers.
    saved_game_data_ = *record;
    if (IsConfigurationValid()) {
      has_saved_record_ = true;
      return true;
    }
  } else {
    // Damaged, or written on another device: its key cannot read it.
    engine::Log("WARNING: the saved game could not be read; starting from a fresh record");
  }
  std::filesystem::remove(path, error);
  return false;
}

bool PlayerPrefsManager::IsConfigurationValid() {
  // The minor version is not compared: saves of every earlier minor
  // version are welcome.
  return saved_game_data_.app_code == version_.AppCode() && saved_game_data_.version_major > 0;
}

// Must assign each field of SavedGameData, since a refused record may still be sitting in it; a
// field added to the struct needs a line here. The stamp comes from version_: left unfilled, it
// would give major version 0, which IsConfigurationValid refuses at the next load.
void PlayerPrefsManager::ResetToDefaultValues(engine::DeviceServices& device) {
  SavedGameData& d = saved_game_data_;
  d.version_major = version_.Major();
  d.version_minor = version_.Minor();
  d.app_code = version_.AppCode();
  d.sound_enabled = true;
  d.music_enabled = true;
  d.vibration_enabled = true;
  d.language = quor::LanguageInDevice(device.SystemLanguage());
  d.tutorial_enabled = true;
  d.tutorial_interactable = false;
  d.best_score_classic = d.best_score_arcade = d.best_score_challenge = d.best_score_relax = 0;
  d.best_combo_classic = d.best_combo_arcade = d.best_combo_challenge = d.best_combo_relax = 0;
  d.current_theme = quor::ThemeType::kDay;
  d.new_theme_available = false;
}

// Each manager is optional: one that does not exist yet is skipped and its values simply stay in
// the record.
void PlayerPrefsManager::SetupValuesFromFile() {
  const SavedGameData& d = saved_game_data_;
  if (AudioManager* audio = AudioManager::instance) {
    audio->SetSoundEnabled(d.sound_enabled);
    // Nothing plays yet at start-up, so this only sets the music volume.
    audio->SetMusicEnabled(d.music_enabled);
    audio->SetVibrationEnabled(d.vibration_enabled);
  }
  if (HudManager* hud = HudManager::instance) {
    // Set before the enabled switch, because the choice below asks the hud for this flag. With
    // interactable false and enabled false in the file, the hud is given enabled true.
    hud->SetTutorialInteractable(d.tutorial_interactable);
    // A player who never finished a tutorial has it on, whatever the file
    // says: the switch is only theirs once it can be used.
    hud->SetTutorialEnabled(hud->TutorialInteractable() ? d.tutorial_enabled : true);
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

// Fields whose manager is absent keep their last value, so saving without, say, a GameManager does
// not wipe the best scores.
void PlayerPrefsManager::UpdateValuesToSave() {
  // The application code and version numbers stay as loaded: an older
  // save keeps its stamp.
  SavedGameData& d = saved_game_data_;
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
  if (const ThemeManager* themes = ThemeManager::instance) {
    // With no current theme the loaded theme number is kept.
    if (const Theme* current = themes->CurrentTheme()) d.current_theme = current->Type();
  }
  if (hud) d.new_theme_available = hud->NewThemeAvailable();
}

void PlayerPrefsManager::SaveGameData(engine::DeviceServices& device) {
  // Counts attempts, including those that fail below.
  ++save_count_;
  const std::filesystem::path path = SaveFilePath(device);
  // Has to run before the JSON is built, or the file would hold the values of the previous load or
  // save.
  UpdateValuesToSave();
  std::string text = save_codec::ToJsonText(saved_game_data_);
  if (kSecurityModeEnabled) {
    text = save_codec::Encrypt(text, save_codec::MakeSaveKey(device.DeviceUniqueIdentifier()));
  }
  if (!path.has_parent_path() || !save_file::ReplaceWith(path, text)) {
    engine::LogParts("WARNING:", " File.CreateText for writing failed: ", path.string());
    return;
  }
  has_saved_record_ = true;
}

// Clears memory only; the file on disk is untouched, and with the staged flag down the next load
// reads it again.
void PlayerPrefsManager::Reset() {
  version_ = {};
  saved_game_data_ = {};
  has_saved_record_ = false;
  record_staged_ = false;
  load_count_ = 0;
  save_count_ = 0;
}

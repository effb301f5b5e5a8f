#include "persistence/prefs/player_prefs_manager.h"

#include "audio/manager/audio_manager.h"
#include "game/flow/game_manager.h"
#include "hud/localization/device_language.h"
#include "hud/manager/hud_manager.h"
#include "platform/device/device_services.h"

void PlayerPrefsManager::ResetToDefaultValues(engine::DeviceServices* device) {
  SavedGameData& d = saved_game_data_;
  d.version_major = version_.Major();
  d.version_minor = version_.Minor();
  d.app_code = version_.AppCode();
  d.sound_enabled = true;
  d.music_enabled = true;
  d.vibration_enabled = true;
  d.language = quor::LanguageInDevice(device ? device->SystemLanguage() : std::string());
  d.tutorial_enabled = true;
  d.tutorial_interactable = false;
  d.best_score_classic = d.best_score_arcade = d.best_score_challenge = d.best_score_relax = 0;
  d.best_combo_classic = d.best_combo_arcade = d.best_combo_challenge = d.best_combo_relax = 0;
  d.current_theme = quor::ThemeType::kDay;
  d.new_theme_available = false;
}

void PlayerPrefsManager::LoadGameData(engine::DeviceServices* device) {
  ++load_count_;
  // Nothing saved yet: the game starts from a fresh record; it is written at
  // the next save.
  if (!has_saved_record_) ResetToDefaultValues(device);
  GameManager* game = GameManager::instance;
  if (!game) return;
  const SavedGameData& d = saved_game_data_;
  game->SetLevelBestPoints_Classic(d.best_score_classic);
  game->SetLevelBestPoints_Arcade(d.best_score_arcade);
  game->SetLevelBestPoints_Challenge(d.best_score_challenge);
  game->SetLevelBestPoints_Relax(d.best_score_relax);
  game->SetLevelBestCombo_Classic(d.best_combo_classic);
  game->SetLevelBestCombo_Arcade(d.best_combo_arcade);
  game->SetLevelBestCombo_Challenge(d.best_combo_challenge);
  game->SetLevelBestCombo_Relax(d.best_combo_relax);
  // The audio switches start off until the saved record sets them.
  if (AudioManager* audio = AudioManager::instance) {
    audio->SetMusicEnabled(d.music_enabled);
    audio->SetSoundEnabled(d.sound_enabled);
    audio->SetVibrationEnabled(d.vibration_enabled);
  }
  // The settings' tutorial switch as it was left.
  if (HudManager* hud = HudManager::instance) hud->SetTutorialEnabled(d.tutorial_enabled);
}

void PlayerPrefsManager::SaveGameData() {
  ++save_count_;
  has_saved_record_ = true;
  GameManager* game = GameManager::instance;
  if (!game) return;
  SavedGameData& d = saved_game_data_;
  d.best_score_classic = game->LevelBestPoints_Classic();
  d.best_score_arcade = game->LevelBestPoints_Arcade();
  d.best_score_challenge = game->LevelBestPoints_Challenge();
  d.best_score_relax = game->LevelBestPoints_Relax();
  d.best_combo_classic = game->LevelBestCombo_Classic();
  d.best_combo_arcade = game->LevelBestCombo_Arcade();
  d.best_combo_challenge = game->LevelBestCombo_Challenge();
  d.best_combo_relax = game->LevelBestCombo_Relax();
  if (const HudManager* hud = HudManager::instance) d.tutorial_enabled = hud->TutorialEnabled();
}

void PlayerPrefsManager::Reset() {
  version_ = {};
  saved_game_data_ = {};
  has_saved_record_ = false;
  load_count_ = 0;
  save_count_ = 0;
}

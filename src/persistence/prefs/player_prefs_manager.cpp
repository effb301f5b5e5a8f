#include "persistence/prefs/player_prefs_manager.h"

#include "audio/manager/audio_manager.h"
#include "game/flow/game_manager.h"

void PlayerPrefsManager::LoadGameData() {
  ++load_count_;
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
}

void PlayerPrefsManager::SaveGameData() {
  ++save_count_;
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
}

void PlayerPrefsManager::Reset() {
  version_ = {};
  saved_game_data_ = {};
  load_count_ = 0;
  save_count_ = 0;
}

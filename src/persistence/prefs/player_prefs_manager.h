// Placeholder until saving lands: inert, it reads and writes no file. It keeps
// the record in memory, hands the records to the game flow and the audio
// switches to the audio manager on load, takes the records back on save,
// and counts both so tests can see when the game saved.
#pragma once

#include <string>

#include "game/shared/game_types.h"
#include "persistence/version/version_quor.h"

// The saved record; field names are the file's keys.
struct SavedGameData {
  int app_code = 0;
  int version_major = 0;
  int version_minor = 0;
  bool music_enabled = true;
  bool sound_enabled = true;
  bool vibration_enabled = true;
  std::string language = "EN";
  bool tutorial_enabled = true;
  bool tutorial_interactable = false;
  int best_score_classic = 0;
  int best_score_arcade = 0;
  int best_score_challenge = 0;
  int best_score_relax = 0;
  int best_combo_classic = 0;
  int best_combo_arcade = 0;
  int best_combo_challenge = 0;
  int best_combo_relax = 0;
  quor::ThemeType current_theme = quor::ThemeType::kDay;
  bool new_theme_available = false;
};

class PlayerPrefsManager {
 public:
  static void LoadGameData();
  static void SaveGameData();
  static quor::ThemeType CurrentThemeType() { return saved_game_data_.current_theme; }
  static const std::string& CurrentLanguage() { return saved_game_data_.language; }
  static bool NewThemeAvailable() { return saved_game_data_.new_theme_available; }

  static quor::VersionQUOR& version() { return version_; }
  static SavedGameData& saved_game_data() { return saved_game_data_; }
  static int load_count() { return load_count_; }
  static int save_count() { return save_count_; }
  // Back to the construction values; for test fixtures.
  static void Reset();

 private:
  inline static quor::VersionQUOR version_;
  inline static SavedGameData saved_game_data_;
  inline static int load_count_ = 0;
  inline static int save_count_ = 0;
};

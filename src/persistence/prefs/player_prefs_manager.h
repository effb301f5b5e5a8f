// Placeholder until saving lands: inert, it reads and writes no file. It keeps
// the record in memory; on load it hands the records to the game flow, the
// audio switches to the audio manager and the tutorial switch to the
// interface, on save it takes them back, and it counts both so tests can see
// when the game saved.
//
// Until a record exists (nothing saved yet, as on a first start) loading
// resets it to the defaults of a fresh game, whose language is the device's.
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

namespace engine {
class DeviceServices;
}

class PlayerPrefsManager {
 public:
  // `device` gives a fresh record its language; without one it stays English.
  static void LoadGameData(engine::DeviceServices* device = nullptr);
  static void SaveGameData();
  static quor::ThemeType CurrentThemeType() { return saved_game_data_.current_theme; }
  static const std::string& CurrentLanguage() { return saved_game_data_.language; }
  static bool NewThemeAvailable() { return saved_game_data_.new_theme_available; }

  static quor::VersionQUOR& version() { return version_; }
  static const SavedGameData& saved_record() { return saved_game_data_; }
  // Writing the record through here stands for a record found in storage: it
  // counts as saved from then on.
  static SavedGameData& saved_game_data() {
    has_saved_record_ = true;
    return saved_game_data_;
  }
  // False until a record was saved (or written through saved_game_data()).
  static bool HasSavedRecord() { return has_saved_record_; }
  // The record of a fresh game: current version, everything on, the
  // device's language, no records, the Day theme.
  static void ResetToDefaultValues(engine::DeviceServices* device);
  static int load_count() { return load_count_; }
  static int save_count() { return save_count_; }
  // Back to the construction values; for test fixtures.
  static void Reset();

 private:
  inline static quor::VersionQUOR version_;
  inline static SavedGameData saved_game_data_;
  inline static bool has_saved_record_ = false;
  inline static int load_count_ = 0;
  inline static int save_count_ = 0;
};

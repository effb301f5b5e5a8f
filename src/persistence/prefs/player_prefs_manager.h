// The saved game: one record of everything that survives a restart (audio
// switches, language, tutorial flags, best points and combos, theme), kept
// enciphered in "puffdrift.txt" in the device's persistent folder.
//
// Loaded once at start-up: a missing file, one of another application or
// version, or one that does not decipher or read gives a fresh record (the
// unreadable file is deleted). The audio switches, tutorial flags and records
// then go to their managers; the language, theme and new-theme flag are
// pulled by the game flow once the themes exist. Saved when a match's results
// open and when the game quits, collecting the values back from the managers.
//
// A save goes to a temporary file next to the old one and is renamed over
// it, so a crash mid-write leaves the previous save whole.
#pragma once

#include <filesystem>
#include <string>

#include "game/shared/game_types.h"
#include "persistence/codec/saved_game_data.h"
#include "persistence/version/version_quor.h"

namespace engine {
class DeviceServices;
}

class PlayerPrefsManager {
 public:
  static constexpr const char* kFileNameRaw = "puffdrift.json";
  static constexpr const char* kFileNameSecured = "puffdrift.txt";

  // The version record must be filled first: a fresh record is stamped
  // with it.
  static void LoadGameData(engine::DeviceServices& device);
  // On failure the log gets " File.CreateText for writing failed: " and the
  // path; the record stays in memory until the next save.
  static void SaveGameData(engine::DeviceServices& device);

  static quor::ThemeType CurrentThemeType() { return saved_game_data_.current_theme; }
  static const std::string& CurrentLanguage() { return saved_game_data_.language; }
  static bool NewThemeAvailable() { return saved_game_data_.new_theme_available; }

  static quor::VersionQUOR& version() { return version_; }
  // The record in force.
  static const SavedGameData& saved_record() { return saved_game_data_; }
  // Where the save lives on `device` (empty folder part when the device has
  // no persistent folder).
  static std::filesystem::path SaveFilePath(engine::DeviceServices& device);

  // Test fixtures set up a player's save through here: writing the record
  // stands for a record already read from storage, so the next load hands
  // it to the managers as it is, without reading the file.
  static SavedGameData& saved_game_data() {
    has_saved_record_ = true;
    record_staged_ = true;
    return saved_game_data_;
  }
  // True once a record was read from the file, saved, or staged.
  static bool HasSavedRecord() { return has_saved_record_; }
  static int load_count() { return load_count_; }
  static int save_count() { return save_count_; }
  // Back to the construction values; for test fixtures.
  static void Reset();

 private:
  // Reads the file into the record in force; false when there is no usable
  // file (an unusable one is deleted).
  static bool ReadSaveFile(engine::DeviceServices& device);
  static bool IsConfigurationValid();
  static void ResetToDefaultValues(engine::DeviceServices& device);
  // Record → managers, and managers → record.
  static void SetupValuesFromFile();
  static void UpdateValuesToSave();

  // With security off the file would hold the JSON text itself; the game
  // always keeps it enciphered.
  static constexpr bool kSecurityModeEnabled = true;

  inline static quor::VersionQUOR version_;
  inline static SavedGameData saved_game_data_;
  inline static bool has_saved_record_ = false;
  inline static bool record_staged_ = false;
  inline static int load_count_ = 0;
  inline static int save_count_ = 0;
};

// The saved game: one record of everything that survives a restart (audio
// switches, language, tutorial flags, best points and combos, theme), kept
// enciphered in "puffdrift.txt" in the device's persistent folder.
//
// Loaded once at start-up: a missing file, one of another application or
// version, or one that does not decipher or read gives a fresh record. No
// save is ever deleted: one whose content cannot be used (damaged, another
// device's key) is moved aside next to it, the last three kept, with a log
// line naming the new place; one that cannot be read at all (permissions,
// not a regular file) is left as it is and not saved over during the run.
// One field that cannot be read takes its construction value, the others
// stand. When the save is missing but a complete temporary file of a save
// cut short is there, that is taken. The audio switches, tutorial flags and records
// then go to their managers; the language, theme and new-theme flag are
// pulled by the game flow once the themes exist. Saved when a match's results
// open and when the game quits, collecting the values back from the managers.
//
// A save goes to a temporary file of its own next to the old one and is
// renamed over it, so a crash mid-write leaves the previous save whole; the
// device is then told its persistent folder changed (the browser copies it
// to its lasting store).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "game/shared/game_types.h"
#include "persistence/codec/saved_game_data.h"
#include "persistence/version/version_quor.h"

namespace engine {
class DeviceServices;
}

class PlayerPrefsManager {
 public:
  // The managers whose values the record holds live above this folder: they
  // are bound once at start-up (game/components/manager_binding.cpp), `apply`
  // handing a loaded record's values to them and `collect` gathering them
  // back before a save. Unbound, the record stands alone.
  struct Links {
    std::function<void(const SavedGameData&)> apply;
    std::function<void(SavedGameData&)> collect;
  };
  static Links& links();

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
  // file.
  static bool ReadSaveFile(engine::DeviceServices& device);
  static bool RecoverFirstSave(engine::DeviceServices& device, const std::filesystem::path& path);
  static void RemoveStaleTemporaries(const std::filesystem::path& path);
  // The record a file's text holds, deciphered with this device's key.
  static std::optional<SavedGameData> Decode(const std::string& file_text,
                                             engine::DeviceServices& device);
  // Makes `record` the one in force; true when it passes the check.
  static bool TakeRecord(const std::optional<SavedGameData>& record);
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
  // The save could not be read at start-up: it is not replaced.
  inline static bool save_blocked_ = false;
  inline static int load_count_ = 0;
  inline static int save_count_ = 0;
};

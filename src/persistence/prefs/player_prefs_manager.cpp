#include "persistence/prefs/player_prefs_manager.h"

#include <chrono>
#include <system_error>

#include "hud/localization/device_language.h"
#include "persistence/codec/save_cipher.h"
#include "persistence/prefs/save_file.h"
#include "platform/core/log.h"
#include "platform/device/device_services.h"

namespace {

// A save is a few hundred bytes; anything far larger is not one of ours.
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;
// Saves that could not be used are kept beside the save, this many of them.
constexpr int kKeptAside = 3;
// A temporary file this old is no other instance's save in progress.
constexpr auto kStaleTemporary = std::chrono::minutes(1);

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

std::optional<SavedGameData> PlayerPrefsManager::Decode(const std::string& file_text,
                                                        engine::DeviceServices& device) {
  std::optional<std::string> text = file_text;
  if (kSecurityModeEnabled) {
    text = save_codec::Decrypt(*text, save_codec::MakeSaveKey(device.DeviceUniqueIdentifier()));
  }
  if (!text) return std::nullopt;
  return save_codec::ParseJsonText(*text);
}

bool PlayerPrefsManager::TakeRecord(const std::optional<SavedGameData>& record) {
  if (!record) return false;
  saved_game_data_ = *record;
  if (!IsConfigurationValid()) return false;
  has_saved_record_ = true;
  return true;
}

bool PlayerPrefsManager::ReadSaveFile(engine::DeviceServices& device) {
  const std::filesystem::path path = SaveFilePath(device);
  if (!path.has_parent_path()) return false;  // no persistent folder
  save_blocked_ = false;
  const save_file::ReadResult file = save_file::Read(path, kMaxSaveFileBytes);
  switch (file.status) {
    case save_file::ReadStatus::kMissing:
      return RecoverFirstSave(device, path);
    case save_file::ReadStatus::kUnreadable:
      // Not proven damaged (permissions, a FIFO, a disk error): the player's
      // records may well be in there, so the file is left exactly as it is.
      save_blocked_ = true;
      engine::LogParts("WARNING: the saved game ", path.string(), " cannot be read (", file.why,
                       "); it is left as it is and this run does not save over it");
      return false;
    case save_file::ReadStatus::kRead:
    case save_file::ReadStatus::kTooLarge:
      break;
  }
  RemoveStaleTemporaries(path);
  if (file.status == save_file::ReadStatus::kRead && TakeRecord(Decode(file.text, device)))
    return true;
  // Damaged, of another application, or enciphered with another device's
  // key (a reinstalled system, a restored backup): kept beside the save,
  // where the old key can still read it.
  if (const auto aside = save_file::SetAside(path, kKeptAside)) {
    engine::LogParts("WARNING: the saved game could not be used; it was moved to ", aside->string(),
                     " and the game starts from a fresh record");
  } else {
    save_blocked_ = true;
    engine::LogParts("WARNING: the saved game ", path.string(),
                     " could not be used nor moved aside; it is left as it is and this run "
                     "does not save over it");
  }
  return false;
}

bool PlayerPrefsManager::RecoverFirstSave(engine::DeviceServices& device,
                                          const std::filesystem::path& path) {
  // A save cut short after its temporary file was complete but before the
  // rename: the newest complete one stands in for the missing save.
  for (const std::filesystem::path& temporary : save_file::LeftoverTemporaries(path)) {
    const save_file::ReadResult file = save_file::Read(temporary, kMaxSaveFileBytes);
    if (file.status != save_file::ReadStatus::kRead) continue;
    if (!TakeRecord(Decode(file.text, device))) continue;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    engine::LogParts("Saved game: taken from ", temporary.filename().string(),
                     ", a save that was cut short");
    RemoveStaleTemporaries(path);
    return true;
  }
  saved_game_data_ = {};
  RemoveStaleTemporaries(path);
  return false;
}

void PlayerPrefsManager::RemoveStaleTemporaries(const std::filesystem::path& path) {
  // What is left of saves cut short; a young one may be another instance's
  // save in progress.
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code error;
  for (const std::filesystem::path& temporary : save_file::LeftoverTemporaries(path)) {
    const auto written = std::filesystem::last_write_time(temporary, error);
    if (!error && now - written > kStaleTemporary) std::filesystem::remove(temporary, error);
  }
}

bool PlayerPrefsManager::IsConfigurationValid() {
  // The minor version is not compared: saves of every earlier minor
  // version are welcome.
  return saved_game_data_.app_code == version_.AppCode() && saved_game_data_.version_major > 0;
}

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
  d.color_marks_enabled = false;
}

PlayerPrefsManager::Links& PlayerPrefsManager::links() {
  static Links bound;
  return bound;
}

void PlayerPrefsManager::SetupValuesFromFile() {
  if (links().apply) links().apply(saved_game_data_);
}

void PlayerPrefsManager::UpdateValuesToSave() {
  // The application code and version numbers stay as loaded: an older
  // save keeps its stamp.
  if (links().collect) links().collect(saved_game_data_);
}

void PlayerPrefsManager::SaveGameData(engine::DeviceServices& device) {
  ++save_count_;
  const std::filesystem::path path = SaveFilePath(device);
  UpdateValuesToSave();
  std::error_code error;
  if (save_blocked_ && std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
    engine::LogParts("WARNING: not saving over ", path.string(),
                     ", which could not be read at start-up");
    return;
  }
  save_blocked_ = false;
  const std::string json = save_codec::ToJsonText(saved_game_data_);
  const std::string text =
      kSecurityModeEnabled
          ? save_codec::Encrypt(json, save_codec::MakeSaveKey(device.DeviceUniqueIdentifier()))
          : json;
  // An empty cipher text means the cipher failed: an empty file would read
  // as damaged at the next start.
  if (text.empty() || !path.has_parent_path() || !save_file::ReplaceWith(path, text)) {
    engine::LogParts("WARNING:", " File.CreateText for writing failed: ", path.string());
    return;
  }
  has_saved_record_ = true;
  device.PersistentDataWritten();
}

void PlayerPrefsManager::Reset() {
  version_ = {};
  saved_game_data_ = {};
  has_saved_record_ = false;
  record_staged_ = false;
  save_blocked_ = false;
  load_count_ = 0;
  save_count_ = 0;
}

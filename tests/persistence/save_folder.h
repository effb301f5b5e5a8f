// A temporary persistent folder of a test's own, and the save file in it as
// a player's device would hold it.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "persistence/codec/save_cipher.h"
#include "persistence/codec/saved_game_data.h"
#include "persistence/prefs/player_prefs_manager.h"

class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brimblow-save-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~SaveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file() const { return path_ / PlayerPrefsManager::kFileNameSecured; }
  bool HasFile() const { return std::filesystem::exists(file()); }

  // The file's bytes as they are.
  std::string Raw() const { return RawOf(file()); }
  static std::string RawOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Saves moved aside, oldest first.
  std::vector<std::filesystem::path> Aside() const {
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.path().filename().string().starts_with("puffdrift.txt.aside-"))
        out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void WriteRaw(const std::string& content) const {
    std::ofstream(file(), std::ios::binary) << content;
  }
  // The deciphered text, with the key of the device `device_id`.
  std::optional<std::string> Text(const std::string& device_id) const {
    return save_codec::Decrypt(Raw(), save_codec::MakeSaveKey(device_id));
  }
  std::optional<SavedGameData> Record(const std::string& device_id) const {
    const auto text = Text(device_id);
    return text ? save_codec::ParseJsonText(*text) : std::nullopt;
  }
  // A save of `device_id` holding `json`.
  void Write(const std::string& json, const std::string& device_id) const {
    WriteRaw(save_codec::Encrypt(json, save_codec::MakeSaveKey(device_id)));
  }
  void Write(const SavedGameData& record, const std::string& device_id) const {
    Write(save_codec::ToJsonText(record), device_id);
  }

 private:
  std::filesystem::path path_;
};

// A record as this version of the game stamps it.
inline SavedGameData StampedRecord() {
  SavedGameData record;
  record.app_code = 10;
  record.version_major = 1;
  record.version_minor = 59;
  return record;
}

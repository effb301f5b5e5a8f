// Loading and saving the file on a device, without a running game: what
// the file holds after a save, and what record is in force after a load.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "persistence/prefs/save_file.h"
#include "platform/core/log.h"
#include "platform/device/headless_device.h"
#include "save_folder.h"

namespace {

constexpr const char* kDeviceId = "5f3a9c-device";

class PrefsFile : public ::testing::Test {
 protected:
  PrefsFile() {
    PlayerPrefsManager::Reset();
    // As the game flow does before loading.
    PlayerPrefsManager::version().UpdateApp("Brimblow", 10, 12, 2017);
    PlayerPrefsManager::version().UpdateVersion(1, 59, 0, 3, 2020);
    device_.persistent_folder = folder_.path();
    device_.device_id = kDeviceId;
    device_.language = "en_GB.UTF-8";
  }
  ~PrefsFile() override { PlayerPrefsManager::Reset(); }

  SavedGameData Fresh(const char* language = "EN") {
    SavedGameData d = StampedRecord();
    d.language = language;
    return d;
  }

  SaveFolder folder_;
  engine::HeadlessDevice device_;
  engine::LogCapture log_;
};

TEST_F(PrefsFile, AFreshEnglishGameSavesExactlyTheResetRecord) {
  PlayerPrefsManager::LoadGameData(device_);
  EXPECT_FALSE(folder_.HasFile());  // nothing is written until a save
  PlayerPrefsManager::SaveGameData(device_);
  EXPECT_EQ(folder_.Text(kDeviceId),
            std::optional<std::string>(
                R"({"app_code":10,"version_major":1,"version_minor":59,"music_enabled":true,)"
                R"("sound_enabled":true,"vibration_enabled":true,"language":"EN",)"
                R"("tutorial_enabled":true,"tutorial_interactable":false,)"
                R"("best_score_classic":0,"best_score_arcade":0,"best_score_challenge":0,)"
                R"("best_score_relax":0,"best_combo_classic":0,"best_combo_arcade":0,)"
                R"("best_combo_challenge":0,"best_combo_relax":0,"current_theme":0,)"
                R"("new_theme_available":false})"));
  // Base64 on one line, nothing after it, no temporary file left behind.
  const std::string raw = folder_.Raw();
  EXPECT_EQ(
      raw.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
      std::string::npos);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);

  // Saving again without a change writes the very same text.
  PlayerPrefsManager::SaveGameData(device_);
  EXPECT_EQ(folder_.Raw(), raw);
}

TEST_F(PrefsFile, AValidSaveIsTakenAsItIs) {
  SavedGameData saved = Fresh("JP");
  saved.version_minor = 40;  // an older minor version is welcome
  saved.best_score_challenge = 880;
  saved.current_theme = quor::ThemeType::kNight;
  folder_.Write(saved, kDeviceId);
  PlayerPrefsManager::LoadGameData(device_);
  EXPECT_EQ(PlayerPrefsManager::saved_record(), saved);
  EXPECT_TRUE(PlayerPrefsManager::HasSavedRecord());
  EXPECT_EQ(PlayerPrefsManager::CurrentThemeType(), quor::ThemeType::kNight);
  EXPECT_EQ(PlayerPrefsManager::CurrentLanguage(), "JP");
  // The old stamp survives the next save.
  PlayerPrefsManager::SaveGameData(device_);
  EXPECT_EQ(folder_.Record(kDeviceId)->version_minor, 40);
}

// Files that cannot stand are moved aside, never deleted, and the game
// starts afresh, in the device's language.
TEST_F(PrefsFile, AFileThatCannotStandIsMovedAsideAndTheGameStartsAfresh) {
  SavedGameData other_app = Fresh();
  other_app.app_code = 11;
  SavedGameData major_zero = Fresh();
  major_zero.version_major = 0;
  SavedGameData with_records = Fresh();
  with_records.best_score_classic = 5000;
  const std::string cipher_of_garbage =
      save_codec::Encrypt("this is no record", save_codec::MakeSaveKey(kDeviceId));
  const struct {
    const char* what;
    std::function<void()> write;
  } cases[] = {
      {"another application", [&] { folder_.Write(other_app, kDeviceId); }},
      {"major version 0", [&] { folder_.Write(major_zero, kDeviceId); }},
      {"another device", [&] { folder_.Write(with_records, "ffff-other-device"); }},
      {"empty", [&] { folder_.WriteRaw(""); }},
      {"not Base64", [&] { folder_.WriteRaw("{\"app_code\":10}"); }},
      {"not whole blocks", [&] { folder_.WriteRaw("QUJD"); }},
      {"deciphers but is no JSON", [&] { folder_.WriteRaw(cipher_of_garbage); }},
      {"JSON of the wrong kind", [&] { folder_.Write("[10,1,59]", kDeviceId); }},
      {"too large", [&] { folder_.WriteRaw(std::string(100000, 'A')); }},
  };
  device_.language = "es_ES";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerPrefsManager::Reset();
    PlayerPrefsManager::version().UpdateApp("Brimblow", 10, 12, 2017);
    PlayerPrefsManager::version().UpdateVersion(1, 59, 0, 3, 2020);
    for (const auto& aside : folder_.Aside())
      std::filesystem::remove(aside);
    c.write();
    const std::string content = folder_.Raw();
    ASSERT_TRUE(folder_.HasFile());
    log_.Clear();
    PlayerPrefsManager::LoadGameData(device_);
    EXPECT_FALSE(folder_.HasFile());
    EXPECT_EQ(PlayerPrefsManager::saved_record(), Fresh("ES"));
    EXPECT_FALSE(PlayerPrefsManager::HasSavedRecord());
    // Beside the save, byte for byte, and the one log line says where.
    const auto aside = folder_.Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(SaveFolder::RawOf(aside[0]), content);
    EXPECT_EQ(log_.lines.size(), 1u);
    EXPECT_TRUE(log_.Contains("WARNING: the saved game could not be used; it was moved to " +
                              aside[0].string()));
  }
  // Nothing of the record, nor the key, reaches the log.
  for (const std::string& line : log_.lines) {
    EXPECT_EQ(line.find("5000"), std::string::npos) << line;
    EXPECT_EQ(line.find("5f3a"), std::string::npos) << line;
  }
}

TEST_F(PrefsFile, AKeyTheFileLacksKeepsItsFirstValueAndAnUnknownKeyIsDropped) {
  folder_.Write(
      R"({"app_code":10,"version_major":1,"language":"FR","best_score_arcade":77,"coins":9})",
      kDeviceId);
  PlayerPrefsManager::LoadGameData(device_);
  SavedGameData expected;  // construction values where the file says nothing
  expected.app_code = 10;
  expected.version_major = 1;
  expected.language = "FR";
  expected.best_score_arcade = 77;
  EXPECT_EQ(PlayerPrefsManager::saved_record(), expected);
  PlayerPrefsManager::SaveGameData(device_);
  const std::string text = *folder_.Text(kDeviceId);
  EXPECT_EQ(text.find("coins"), std::string::npos);
  EXPECT_EQ(text, save_codec::ToJsonText(expected));
}

TEST_F(PrefsFile, ADeviceIdShorterThanFourCharactersStillSavesAndLoads) {
  device_.device_id = "7";
  PlayerPrefsManager::LoadGameData(device_);
  PlayerPrefsManager::SaveGameData(device_);
  ASSERT_TRUE(folder_.Record("7"));
  PlayerPrefsManager::Reset();
  PlayerPrefsManager::version().UpdateApp("Brimblow", 10, 12, 2017);
  PlayerPrefsManager::version().UpdateVersion(1, 59, 0, 3, 2020);
  PlayerPrefsManager::LoadGameData(device_);
  EXPECT_TRUE(PlayerPrefsManager::HasSavedRecord());
  EXPECT_TRUE(folder_.HasFile());
}

TEST_F(PrefsFile, AFailedSaveIsReportedAndLeavesTheOldSaveWhole) {
  SavedGameData old_save = Fresh();
  old_save.best_score_classic = 321;
  folder_.Write(old_save, kDeviceId);
  const std::string before = folder_.Raw();
  PlayerPrefsManager::LoadGameData(device_);
  // The temporary file cannot be made: a folder sits where it would go.
  // A disk that takes no more than a few bytes (a limit even root obeys).
  rlimit before_limit{};
  ::getrlimit(RLIMIT_FSIZE, &before_limit);
  rlimit small = before_limit;
  small.rlim_cur = 16;
  const auto before_signal = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  PlayerPrefsManager::saved_game_data().best_score_classic = 999;
  PlayerPrefsManager::SaveGameData(device_);
  ::setrlimit(RLIMIT_FSIZE, &before_limit);
  std::signal(SIGXFSZ, before_signal);
  EXPECT_TRUE(
      log_.Contains("WARNING: File.CreateText for writing failed: " + folder_.file().string()));
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
  EXPECT_EQ(folder_.Raw(), before);
  EXPECT_EQ(PlayerPrefsManager::saved_record().best_score_classic, 999);  // kept in memory

  // A device with no persistent folder at all writes nowhere else.
  engine::HeadlessDevice homeless;
  std::ofstream(folder_.path() / "plain-file") << "x";
  homeless.persistent_folder = folder_.path() / "plain-file" / "below";
  log_.Clear();
  PlayerPrefsManager::SaveGameData(homeless);
  EXPECT_TRUE(log_.Contains("WARNING: File.CreateText for writing failed: puffdrift.txt"));
  EXPECT_FALSE(std::filesystem::exists("puffdrift.txt"));
}

TEST(SaveFileReplace, ReplacesTheContentAndCleansUp) {
  SaveFolder folder;
  const auto path = folder.path() / "f.txt";
  ASSERT_TRUE(save_file::ReplaceWith(path, "first"));
  ASSERT_TRUE(save_file::ReplaceWith(path, "second"));
  EXPECT_EQ(save_file::ReadWhole(path, 100), std::optional<std::string>("second"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
  EXPECT_FALSE(save_file::ReadWhole(path, 3));  // longer than allowed
  EXPECT_FALSE(save_file::ReadWhole(folder.path() / "none.txt", 100));
}

// Random and mutated files never crash the loader: each is either taken (a
// valid record) or moved aside for a fresh start.
TEST_F(PrefsFile, MutatedFilesAreTakenOrMovedAside) {
  SavedGameData good = Fresh();
  good.best_score_arcade = 4321;
  const std::string valid =
      save_codec::Encrypt(save_codec::ToJsonText(good), save_codec::MakeSaveKey(kDeviceId));
  const std::string alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \n";
  std::mt19937 random(20171201);
  int taken = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string file = valid;
    switch (round % 4) {
      case 0:  // one character changed
        file[random() % file.size()] = alphabet[random() % alphabet.size()];
        break;
      case 1:  // cut short
        file.resize(random() % file.size());
        break;
      case 2:  // random bytes
        file.assign(random() % 200, '\0');
        for (char& c : file)
          c = static_cast<char>(random());
        break;
      default: {  // a JSON text mutated, then enciphered properly
        std::string json = save_codec::ToJsonText(good);
        for (int k = 0; k < 3; ++k)
          json[random() % json.size()] = static_cast<char>(random() % 128);
        file = save_codec::Encrypt(json, save_codec::MakeSaveKey(kDeviceId));
      }
    }
    PlayerPrefsManager::Reset();
    PlayerPrefsManager::version().UpdateApp("Brimblow", 10, 12, 2017);
    PlayerPrefsManager::version().UpdateVersion(1, 59, 0, 3, 2020);
    folder_.WriteRaw(file);
    PlayerPrefsManager::LoadGameData(device_);
    const SavedGameData& in_force = PlayerPrefsManager::saved_record();
    if (folder_.HasFile()) {
      ++taken;
      EXPECT_EQ(folder_.Raw(), file);
      EXPECT_EQ(in_force.app_code, 10);
      EXPECT_GT(in_force.version_major, 0);
    } else {
      EXPECT_EQ(in_force, Fresh()) << round;
    }
  }
  EXPECT_GT(taken, 0);                    // some mutations are harmless (a changed digit)
  EXPECT_LE(folder_.Aside().size(), 3u);  // only the last few are kept
}

}  // namespace

// What the loader and the saver do with a save folder that is not as they
// left it: files that may not be read, a FIFO, a link planted at a temporary
// name, a save of another device's key, a first save cut short.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "persistence/prefs/save_file.h"
#include "platform/core/log.h"
#include "platform/device/headless_device.h"
#include "save_folder.h"

namespace {

constexpr const char* kDeviceId = "c0de-laptop";

class SaveSafety : public ::testing::Test {
 protected:
  SaveSafety() {
    device_.persistent_folder = folder_.path();
    device_.device_id = kDeviceId;
    Restart();
  }
  ~SaveSafety() override { PlayerPrefsManager::Reset(); }

  // A new run of the game: the process-wide record starts over.
  void Restart() {
    PlayerPrefsManager::Reset();
    PlayerPrefsManager::version().UpdateApp("Brimblow", 10, 12, 2017);
    PlayerPrefsManager::version().UpdateVersion(1, 59, 0, 3, 2020);
  }
  SavedGameData WithRecord(int points) {
    SavedGameData d = StampedRecord();
    d.best_score_challenge = points;
    return d;
  }

  SaveFolder folder_;
  engine::HeadlessDevice device_;
  engine::LogCapture log_;
};

// Something at the save path that cannot be read is not proven damaged:
// it survives a start and a quit exactly as it was.
TEST_F(SaveSafety, ASaveThatCannotBeReadSurvivesAStartAndAQuitUntouched) {
  const struct {
    const char* what;
    std::function<bool()> make;  // false: not possible for this user
  } cases[] = {
      {"mode 000",
       [&] {
         folder_.Write(WithRecord(4100), kDeviceId);
         ::chmod(folder_.file().c_str(), 0);
         return true;
       }},
      // Opening a FIFO to read would wait for a writer forever.
      {"a FIFO", [&] { return ::mkfifo(folder_.file().c_str(), 0600) == 0; }},
      {"a folder", [&] { return std::filesystem::create_directory(folder_.file()); }},
  };
  // A start and a quit of the game on this folder: true when both said
  // what they did.
  const auto start_and_quit = [&] {
    const auto started = std::chrono::steady_clock::now();
    PlayerPrefsManager::LoadGameData(device_);
    bool ok = std::chrono::steady_clock::now() - started < std::chrono::seconds(1);
    ok = ok &&
         log_.Contains("WARNING: the saved game " + folder_.file().string() + " cannot be read");
    ok = ok && PlayerPrefsManager::saved_record() == StampedRecord();  // a fresh start
    PlayerPrefsManager::SaveGameData(device_);
    return ok && log_.Contains("WARNING: not saving over " + folder_.file().string());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder_.file());
    Restart();
    log_.Clear();
    ASSERT_TRUE(c.make());
    struct stat before {};
    ASSERT_EQ(::lstat(folder_.file().c_str(), &before), 0);
    if (::geteuid() == 0 && std::string_view(c.what) == "mode 000") {
      // Root reads any file: the player's own account is played by nobody,
      // in a child process, in a folder it may write to.
      ASSERT_EQ(::chown(folder_.path().c_str(), 65534, 65534), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        ::_exit(dropped && ::access(folder_.file().c_str(), R_OK) != 0 && start_and_quit() ? 0 : 1);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
      ASSERT_EQ(::chown(folder_.path().c_str(), 0, 0), 0);
    } else {
      EXPECT_TRUE(start_and_quit()) << ::testing::PrintToString(log_.lines);
    }
    struct stat after {};
    ASSERT_EQ(::lstat(folder_.file().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtime, before.st_mtime);
    EXPECT_TRUE(folder_.Aside().empty());
    // The folder holds nothing else: no temporary file, nothing moved.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
    ::chmod(folder_.file().c_str(), 0600);
    if (std::string_view(c.what) == "mode 000") {
      EXPECT_EQ(folder_.Record(kDeviceId), WithRecord(4100));
    }
  }
}

// A reinstalled system or a restored backup changes the identifier: the old
// save is moved aside, still readable with the old key, and the last three
// such files are kept.
TEST_F(SaveSafety, AChangedDeviceIdLeavesTheOldSaveAsideAndReadable) {
  for (int run = 1; run <= 5; ++run) {
    SCOPED_TRACE(run);
    // The key takes four characters, and DES ignores each byte's lowest bit.
    const std::string old_id = std::string("ol") + "acegi"[run - 1] + "d";
    folder_.Write(WithRecord(1000 + run), old_id);
    Restart();
    log_.Clear();
    device_.device_id = std::string("ne") + "acegi"[run - 1] + "w";
    PlayerPrefsManager::LoadGameData(device_);
    EXPECT_FALSE(folder_.HasFile());
    const auto aside = folder_.Aside();
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(log_.Count("moved to"), 1);
    // The newest aside file is this run's, readable with the old key.
    std::optional<SavedGameData> kept;
    for (const auto& file : aside) {
      const auto text =
          save_codec::Decrypt(SaveFolder::RawOf(file), save_codec::MakeSaveKey(old_id));
      if (text) kept = save_codec::ParseJsonText(*text);
      if (kept) break;
    }
    EXPECT_EQ(kept, WithRecord(1000 + run));
    EXPECT_TRUE(log_.Contains("moved to " + (folder_.path() / "puffdrift.txt.aside-").string()));
    EXPECT_LE(aside.size(), 3u);
    // The new device saves its own record.
    PlayerPrefsManager::SaveGameData(device_);
    EXPECT_EQ(folder_.Record(device_.device_id), StampedRecord());
    std::filesystem::remove(folder_.file());
  }
  EXPECT_EQ(folder_.Aside().size(), 3u);
}

// The temporary file gets a fresh name, created exclusively: a link planted
// at the name earlier versions used, or at any other, is never written
// through.
TEST_F(SaveSafety, APlantedLinkAtTheTemporaryNameIsNotFollowed) {
  SaveFolder elsewhere;
  const auto target = elsewhere.path() / "victim.txt";
  std::ofstream(target) << "untouched";
  std::filesystem::create_symlink(target, folder_.path() / "puffdrift.txt.tmp");
  PlayerPrefsManager::LoadGameData(device_);
  PlayerPrefsManager::saved_game_data().best_score_classic = 77;
  PlayerPrefsManager::SaveGameData(device_);
  PlayerPrefsManager::SaveGameData(device_);
  EXPECT_EQ(SaveFolder::RawOf(target), "untouched");
  EXPECT_EQ(folder_.Record(kDeviceId)->best_score_classic, 77);
  // The save is a plain file of the player's own.
  struct stat info {};
  ASSERT_EQ(::lstat(folder_.file().c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(SaveFileWrite, TwoWritersAtOnceEachReplaceTheSaveWhole) {
  SaveFolder folder;
  const auto path = folder.path() / "f.txt";
  const std::string a(20000, 'a'), b(20000, 'b');
  auto write = [&](const std::string& text) {
    for (int i = 0; i < 50; ++i)
      EXPECT_TRUE(save_file::ReplaceWith(path, text));
  };
  std::thread first(write, a), second(write, b);
  for (int i = 0; i < 200; ++i) {
    const auto now = save_file::ReadWhole(path, 100000);
    if (now) {
      EXPECT_TRUE(*now == a || *now == b);
    }
  }
  first.join();
  second.join();
  const auto last = save_file::ReadWhole(path, 100000);
  EXPECT_TRUE(last == a || last == b);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A first save killed after its temporary file was complete but before the
// rename: the next start takes it. An incomplete one gives a fresh start
// and is removed once it is old.
TEST_F(SaveSafety, AFirstSaveCutShortIsTakenFromItsCompleteTemporaryFile) {
  const std::string complete = save_codec::Encrypt(save_codec::ToJsonText(WithRecord(2600)),
                                                   save_codec::MakeSaveKey(kDeviceId));
  const auto temporary = folder_.path() / "puffdrift.txt.Ab12Cd.tmp";
  std::ofstream(temporary, std::ios::binary) << complete;
  PlayerPrefsManager::LoadGameData(device_);
  EXPECT_EQ(PlayerPrefsManager::saved_record(), WithRecord(2600));
  EXPECT_TRUE(PlayerPrefsManager::HasSavedRecord());
  EXPECT_EQ(folder_.Raw(), complete);  // in place as the save
  EXPECT_FALSE(std::filesystem::exists(temporary));

  std::filesystem::remove(folder_.file());
  std::ofstream(temporary, std::ios::binary) << complete.substr(0, complete.size() / 2);
  Restart();
  PlayerPrefsManager::LoadGameData(device_);
  EXPECT_EQ(PlayerPrefsManager::saved_record(), StampedRecord());
  EXPECT_TRUE(std::filesystem::exists(temporary));  // young: perhaps another save in progress
  std::filesystem::last_write_time(
      temporary, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  Restart();
  PlayerPrefsManager::LoadGameData(device_);
  EXPECT_FALSE(std::filesystem::exists(temporary));
  EXPECT_FALSE(folder_.HasFile());
}

}  // namespace

// The kill test's helper (scripts/kill_test), on the game's own save code:
//
//   save_stress run DIR     loads the save in DIR as the game does at start,
//                           then saves again and again, counting up the
//                           Classic record from the loaded one, until killed
//   save_stress check DIR   prints the Classic record the save holds; exit
//                           1 (with the reason) when there is a save that
//                           does not decipher to a complete record of this
//                           version, 0 otherwise ("none" for no save)
//   save_stress check-desktop DIR   the same for a save of the desktop
//                           window's device (`brimblow --data DIR`)
//
// run and check use the headless device's identifier, as `brimblow
// --headless --data DIR` does, so `check` reads the game's saves as well.
#include <cstdio>
#include <cstring>
#include <string>

#include "persistence/codec/save_cipher.h"
#include "persistence/codec/saved_game_data.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "persistence/prefs/save_file.h"
#include "platform/core/log.h"
#include "platform/device/headless_device.h"
#if SAVE_STRESS_DESKTOP
#include "platform/device/linux/linux_device.h"
#endif

namespace {

void StampVersion() {
  // As the game flow does before it loads.
  PlayerPrefsManager::version().UpdateApp("Brimblow", 10, 12, 2017);
  PlayerPrefsManager::version().UpdateVersion(1, 59, 0, 3, 2020);
}

int Run(engine::HeadlessDevice& device) {
  StampVersion();
  PlayerPrefsManager::LoadGameData(device);
  int count = PlayerPrefsManager::saved_record().best_score_classic;
  for (;;) {
    SavedGameData& record = PlayerPrefsManager::saved_game_data();
    record.best_score_classic = ++count;
    // The text's length changes as the numbers grow, so a torn write
    // would show.
    record.best_combo_classic = count % 1000;
    PlayerPrefsManager::SaveGameData(device);
  }
}

int Check(engine::DeviceServices& device) {
  const auto path = PlayerPrefsManager::SaveFilePath(device);
  const save_file::ReadResult file = save_file::Read(path, 64 * 1024);
  if (file.status == save_file::ReadStatus::kMissing) {
    std::printf("none\n");
    return 0;
  }
  if (file.status != save_file::ReadStatus::kRead) {
    std::printf("unreadable: %s\n", file.why.c_str());
    return 1;
  }
  const auto text =
      save_codec::Decrypt(file.text, save_codec::MakeSaveKey(device.DeviceUniqueIdentifier()));
  if (!text) {
    std::printf("does not decipher (%zu bytes)\n", file.text.size());
    return 1;
  }
  const auto record = save_codec::ParseJsonText(*text);
  // A complete record: every key there, as the game writes them.
  if (!record || save_codec::ToJsonText(*record) != *text || record->app_code != 10 ||
      record->version_major != 1) {
    std::printf("not a complete record: %s\n", text->c_str());
    return 1;
  }
  std::printf("%d\n", record->best_score_classic);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "run" && mode != "check" && mode != "check-desktop") {
    std::fprintf(stderr, "usage: save_stress run|check|check-desktop DIR\n");
    return 2;
  }
  engine::SetLogToStandardError(mode == "run");
  if (mode == "check-desktop") {
#if SAVE_STRESS_DESKTOP
    engine::LinuxDeviceDef def;
    def.data_folder = argv[2];
    engine::LinuxDevice device(def);
    return Check(device);
#else
    std::fprintf(stderr, "save_stress: built without the desktop\n");
    return 2;
#endif
  }
  engine::HeadlessDevice device;
  device.persistent_folder = argv[2];
  return mode == "run" ? Run(device) : Check(device);
}

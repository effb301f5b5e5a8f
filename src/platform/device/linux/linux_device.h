// Device services of the Linux desktop.
//  - saves: the XDG data folder ($XDG_DATA_HOME or ~/.local/share, then
//    "brimblow/") or the folder the def names, created on demand;
//  - identifier: HMAC-SHA256 of the game's name keyed by /etc/machine-id, so
//    the machine id itself never leaves the machine (without one, a random
//    id kept in the data folder);
//  - language: the first entry of LANGUAGE, else LC_ALL, LC_MESSAGES or
//    LANG, the first set and not empty;
//  - the share sheet: the text goes to the clipboard and the picture opens
//    in the default viewer (a picture held in memory is first written to
//    "shared_picture.png" in the data folder); the viewer closing normally
//    reports kShared, anything else kFailed;
//  - addresses and the shared picture open through `xdg-open`, started
//    directly (posix_spawnp with an argument list, never a shell); only http
//    and https addresses are handed over;
//  - vibration: there is none, a log line says it was asked;
//  - the screenshot and the clipboard are the window's: the desktop backend
//    passes them in as hooks.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/device/device_rules.h"
#include "platform/device/device_services.h"

namespace engine {

struct LinuxDeviceDef {
  EnvLookup env;                      // default: the process environment
  std::filesystem::path data_folder;  // the saves' folder; empty: the XDG one
  std::string machine_id_path = "/etc/machine-id";
  std::string opener = "xdg-open";  // program that opens addresses and files
  std::function<void(const std::filesystem::path&)> capture_next_frame;  // PNG path
  std::function<void(const std::string&)> set_clipboard;
  std::function<void()> quit;
};

class LinuxDevice : public DeviceServices {
 public:
  explicit LinuxDevice(LinuxDeviceDef def = {});
  ~LinuxDevice() override;

  std::filesystem::path PersistentDataPath() override;
  std::string DeviceUniqueIdentifier() override;
  std::string SystemLanguage() override;
  bool IsWebBuild() const override { return false; }
  bool OpenUrl(std::string_view address) override;
  void Vibrate() override;
  bool CaptureScreenshot(std::string_view file_name) override;
  void Share(const ShareRequest& request, ShareCallback done) override;
  void Quit() override;
  // Reaps finished helper programs and reports share results.
  void Poll() override;

  // Programs started and not yet finished (for tests).
  size_t RunningChildren() const { return children_.size(); }

 private:
  struct Child {
    pid_t pid;
    ShareCallback done;  // empty for a plain address
  };
  // Starts the opener with one argument; -1 when it cannot start.
  pid_t Launch(const std::string& argument);
  // Writes a picture held in memory as a PNG in the data folder; empty path
  // (with a log line) when it cannot.
  std::filesystem::path WriteSharedTexture(const TextureData& texture);

  LinuxDeviceDef def_;
  std::filesystem::path data_folder_;
  std::string device_id_;
  std::vector<Child> children_;
};

// The identifier for a machine id: 32 hex digits of HMAC-SHA256("brimblow")
// keyed by the id's text (trimmed). Empty for an empty id.
std::string DeviceIdFromMachineId(std::string_view machine_id);

}  // namespace engine

// Device services of the web-browser build.
//  - saves: kPersistentFolder, an IndexedDB-backed folder (IDBFS). It is
//    filled from the browser's store before the game starts (MountPersistent
//    and PersistentReady) and written back (FlushPersistent) after every
//    save, after a screenshot and when the game quits;
//  - identifier: a random id kept in the browser's local storage;
//  - language: navigator.language ("fr-FR" -> "fr");
//  - addresses: window.open in a new tab, http and https only;
//  - vibration: navigator.vibrate, where the browser has it;
//  - the share sheet: navigator.share with the text and, where the browser
//    can share files, the picture; the promise's outcome is reported on the
//    next Poll (kShared, kCancelled when the player dismissed it, kFailed);
//  - quitting: a page cannot close itself, so a log line says so and the
//    persistent folder is flushed (the game saves just before it quits);
//  - the screenshot is the renderer's: the web backend passes it in.
#pragma once

#include <functional>
#include <string>

#include "platform/device/device_rules.h"
#include "platform/device/device_services.h"

namespace engine {

inline constexpr const char* kPersistentFolder = "/persistent";

// Mounts kPersistentFolder and starts reading it from IndexedDB.
void MountPersistent();
// True once the folder holds what the browser had stored.
bool PersistentReady();
// Starts writing the folder back to IndexedDB.
void FlushPersistent();

struct WebDeviceDef {
  std::function<void(const std::filesystem::path&)> capture_next_frame;  // PNG path
  std::function<void()> quit;  // what quitting does besides its log line
};

class WebDevice : public DeviceServices {
 public:
  explicit WebDevice(WebDeviceDef def = {});

  std::filesystem::path PersistentDataPath() override;
  std::string DeviceUniqueIdentifier() override;
  std::string SystemLanguage() override;
  bool IsWebBuild() const override { return true; }
  bool OpenUrl(std::string_view address) override;
  void Vibrate() override;
  bool CaptureScreenshot(std::string_view file_name) override;
  void Share(const ShareRequest& request, ShareCallback done) override;
  void Quit() override;
  // Copies the folder to IndexedDB.
  void PersistentDataWritten() override { FlushPersistent(); }
  // Reports a finished share.
  void Poll() override;

 private:
  WebDeviceDef def_;
  std::string device_id_;
  ShareCallback share_done_;
  int share_id_ = 0;
};

}  // namespace engine

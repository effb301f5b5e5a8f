// Device services without a device: everything asked is recorded so tests
// can read it, and the answers (language, identifier, share result) are
// whatever the test set. The persistent folder is a real folder, so saving
// works in tests; by default it is a fresh folder under the system's
// temporary directory, made on first use and removed with the device.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device/device_services.h"

namespace engine {

class HeadlessDevice : public DeviceServices {
 public:
  // `quit` runs when the game asks to quit (the engine stops its loop).
  explicit HeadlessDevice(std::function<void()> quit = {});
  // Removes the temporary folder it made (never one a test set).
  ~HeadlessDevice() override;
  HeadlessDevice(const HeadlessDevice&) = delete;
  HeadlessDevice& operator=(const HeadlessDevice&) = delete;

  std::filesystem::path PersistentDataPath() override;
  std::string DeviceUniqueIdentifier() override { return device_id; }
  std::string SystemLanguage() override { return language; }
  bool IsWebBuild() const override { return web_build; }
  bool OpenUrl(std::string_view address) override;
  void Vibrate() override { ++vibrations; }
  bool CaptureScreenshot(std::string_view file_name) override;
  void Share(const ShareRequest& request, ShareCallback done) override;
  void Quit() override;
  void PersistentDataWritten() override { ++persistent_writes; }
  // Delivers the pending share results.
  void Poll() override;

  // Answers.
  std::filesystem::path persistent_folder;  // empty: a temporary folder on first use
  std::string device_id = "headless-device";
  std::string language = "en";
  bool web_build = false;
  ShareResult share_result = ShareResult::kShared;

  // What was asked.
  std::vector<std::string> opened_urls;   // accepted addresses
  std::vector<std::string> refused_urls;  // addresses that were not http(s)
  int vibrations = 0;
  std::vector<std::string> screenshots;  // file names asked for
  std::vector<ShareRequest> shares;      // text, picture (file or texture) and anchor as sent
  int quit_requests = 0;
  int persistent_writes = 0;  // files the game reported written

 private:
  std::function<void()> quit_;
  std::vector<ShareCallback> pending_;
  std::filesystem::path owned_folder_;
};

}  // namespace engine

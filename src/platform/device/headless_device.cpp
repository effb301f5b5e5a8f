/*
 * Stands in for a real device by recording requests in lists instead of acting on them, while
 * applying the shared address and file-name rules. Share results are held back until Poll, which
 * answers every waiting callback with share_result. Files go to persistent_folder, or to a
 * temporary folder made on first use.
 */
#include "platform/device/headless_device.h"

#include <stdlib.h>
#include <system_error>

#include "platform/core/log.h"
#include "platform/device/device_rules.h"

namespace engine {

HeadlessDevice::HeadlessDevice(std::function<void()> quit) : quit_(std::move(quit)) {}

HeadlessDevice::~HeadlessDevice() {
  // Only a folder this device made itself: a test's own folder outlives it.
  if (owned_folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(owned_folder_, ignored);
}

std::filesystem::path HeadlessDevice::PersistentDataPath() {
  std::error_code error;
  if (persistent_folder.empty()) {
    // A fresh, empty folder per device, so no run sees another's saves.
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "brimblow-headless-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards pattern holds the real folder
    // name.
    if (::mkdtemp(pattern.data()) == nullptr) {
      LogParts("ERROR: no temporary data folder under ", pattern);
      return {};
    }
    // Setting owned_folder_ marks the folder for deletion in the destructor; later calls find
    // persistent_folder filled and reuse it.
    persistent_folder = owned_folder_ = pattern;
  }
  // Runs on each call, so a folder deleted meanwhile is made again; one that already exists is no
  // error.
  std::filesystem::create_directories(persistent_folder, error);
  if (error) {
    LogParts("ERROR: the data folder ", persistent_folder.string(),
             " cannot be created: ", error.message());
    return {};
  }
  return persistent_folder;
}

bool HeadlessDevice::OpenUrl(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    refused_urls.emplace_back(address);
    LogParts("WARNING: not opening \"", address, "\": only http and https addresses");
    return false;
  }
  opened_urls.emplace_back(address);
  return true;
}

bool HeadlessDevice::CaptureScreenshot(std::string_view file_name) {
  if (!IsSafeScreenshotName(file_name)) {
    LogParts("WARNING: screenshot name \"", file_name, "\" refused");
    return false;
  }
  screenshots.emplace_back(file_name);
  return true;
}

void HeadlessDevice::Share(const ShareRequest& request, ShareCallback done) {
  shares.push_back(request);
  if (done) pending_.push_back(std::move(done));
}

void HeadlessDevice::Quit() {
  ++quit_requests;
  if (quit_) quit_();
}

void HeadlessDevice::Poll() {
  if (pending_.empty()) return;
  std::vector<ShareCallback> ready;
  // The list is swapped out first because a callback may call Share again. That would grow
  // pending_ during the loop; instead the new callback waits for the next Poll.
  ready.swap(pending_);
  for (ShareCallback& done : ready)
    done(share_result);
}

}  // namespace engine

// The device services the game reaches through the engine: where saves live,
// who this device is, which language the system speaks, opening a web
// address, vibration, a screenshot of the next drawn frame, the share sheet,
// quitting and whether this is the web-browser build.
//
// Three implementations: HeadlessDevice (records everything for tests), the
// Linux desktop (device/linux) and the web build's.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/math.h"

namespace engine {

struct TextureData;

// One request to the share sheet: a text and at most one picture, taken
// either from a file or from a texture in memory (the file wins when both are
// set). A game keeps one request and replaces its contents at each share.
struct ShareRequest {
  std::string text;
  std::filesystem::path image;  // a picture file; empty: none
  // A picture in memory; it must stay alive until the result arrives.
  const TextureData* texture = nullptr;
  // Where a pop-over sheet points: screen pixels, origin at the bottom-left
  // (usually the last touch). Devices without a pop-over ignore it.
  Vec2 anchor;

  void SetImageFile(std::filesystem::path file) {
    image = std::move(file);
    texture = nullptr;
  }
  void SetImageTexture(const TextureData* picture) {
    texture = picture;
    image.clear();
  }
  bool HasImage() const { return !image.empty() || texture != nullptr; }
};

// How the sheet closed, as the device reports it (kCancelled: the player
// dismissed it, on devices that can tell).
enum class ShareResult { kShared, kCancelled, kFailed };
// "kShared", "kCancelled", "kFailed".
std::string_view ShareResultName(ShareResult result);
using ShareCallback = std::function<void(ShareResult)>;

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  // The folder the game keeps its files in; created on first call. Empty
  // (with a log line) when it cannot be created.
  virtual std::filesystem::path PersistentDataPath() = 0;
  // A stable identifier of this device for this game; never a raw system id.
  virtual std::string DeviceUniqueIdentifier() = 0;
  // Two-letter lower-case code of the system language ("en", "fr", ...).
  virtual std::string SystemLanguage() = 0;
  virtual bool IsWebBuild() const = 0;

  // Opens an http or https address in the browser; false when it is refused
  // or cannot be started.
  virtual bool OpenUrl(std::string_view address) = 0;
  virtual void Vibrate() = 0;
  // Saves the next drawn frame as a PNG named `file_name` (a plain file name,
  // no folders) in the persistent folder. False when the name is refused.
  virtual bool CaptureScreenshot(std::string_view file_name) = 0;
  // Shows the share sheet for a text with its picture; `done` hears the
  // result exactly once, on the main thread (possibly before Share returns).
  virtual void Share(const ShareRequest& request, ShareCallback done) = 0;
  // Asks the application to close after this frame.
  virtual void Quit() = 0;

  // The game has just written a file in the persistent folder. A device
  // whose folder is only a copy of lasting storage (the browser's) writes
  // it back now.
  virtual void PersistentDataWritten() {}

  // Called once per frame by the backend: finishes work that waits on the
  // system (started programs, share results).
  virtual void Poll() {}
};

}  // namespace engine

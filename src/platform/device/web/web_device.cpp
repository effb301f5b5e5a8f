/*
 * Answers the game's device requests with browser calls: small JavaScript functions do the work,
 * and the C++ methods check arguments, convert strings and keep the state between calls. Saves
 * live in an in-memory folder that is filled from the browser's store once at mount and copied
 * back by a flush. Both run asynchronously, so PersistentReady has to be polled after
 * MountPersistent before the folder is read. A share is asynchronous too: Share starts it under a
 * new id, the browser leaves a result under that id, and Poll collects it and calls the callback.
 */
#include "platform/device/web/web_device.h"

#include <emscripten.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <memory>

#include "platform/core/log.h"
#include "platform/resources/texture_data.h"

namespace engine {
namespace {

// The pieces of the browser the device speaks to. Strings cross as UTF-8;
// a returned string is malloc'ed here and freed by the caller.
// (JavaScript: clang-format would split its operators.)
// clang-format off

EM_JS(void, JsMountPersistent, (const char* folder), {
  const path = UTF8ToString(folder);
  Module.brimblowPersistentReady = false;
  try {
    FS.mkdir(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("Persistent folder: " + e);
  }
  FS.syncfs(true, function(error) {
    if (error) console.warn("Persistent folder: could not read the browser's store: " + error);
    // Set after a failed read too, so a caller waiting on PersistentReady goes on with whatever
    // the folder holds instead of waiting forever.
    Module.brimblowPersistentReady = true;
  });
});

// Before the mount the property is undefined, which also reads as 0.
EM_JS(int, JsPersistentReady, (), { return Module.brimblowPersistentReady ? 1 : 0; });

// One write at a time: a flush asked while one runs follows it, so the
// store always ends with the folder's latest state.
EM_JS(void, JsFlushPersistent, (), {
  if (Module.brimblowFlushing) {
    // However many flushes are asked for during one write, they merge into a single further write.
    Module.brimblowFlushAgain = true;
    return;
  }
  Module.brimblowFlushing = true;
  FS.syncfs(false, function(error) {
    if (error) console.warn("Persistent folder: could not write the browser's store: " + error);
    // Cleared before the follow-up starts; otherwise that call would take itself for a request
    // during a write and only set the flag again.
    Module.brimblowFlushing = false;
    if (Module.brimblowFlushAgain) {
      Module.brimblowFlushAgain = false;
      _JsFlushPersistentAgain();
    } else {
      console.log("Persistent folder: written to the browser's store");
    }
  });
});

EM_JS(char*, JsLanguage, (), {
  const language = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
  const size = lengthBytesUTF8(language) + 1;
  const out = _malloc(size);
  stringToUTF8(language, out, size);
  return out;
});

// Gives 32 hex digits for 16 random bytes; padding keeps a byte such as 5 as "05". Where local
// storage throws, the id is still returned but is not kept for the next visit.
EM_JS(char*, JsDeviceId, (), {
  const key = "brimblow.device_id";
  let id = null;
  try {
    id = window.localStorage.getItem(key);
  } catch (e) {
  }
  if (!id) {
    const bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    id = Array.from(bytes, function(b) { return b.toString(16).padStart(2, "0"); }).join("");
    try {
      window.localStorage.setItem(key, id);
    } catch (e) {
    }
  }
  const size = lengthBytesUTF8(id) + 1;
  const out = _malloc(size);
  stringToUTF8(id, out, size);
  return out;
});

EM_JS(int, JsOpenUrl, (const char* address), {
  // Null when the browser's pop-up blocker refused it.
  const opened = window.open(UTF8ToString(address), "_blank");
  if (!opened) return 0;
  opened.opener = null;  // the store's page gets no handle on the game's
  return 1;
});

EM_JS(void, JsVibrate, (int milliseconds), {
  if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// Starts the share sheet; its outcome lands in Module.brimblowShareResults
// under `id`: 0 shared, 1 cancelled, 2 failed.
EM_JS(void, JsShare, (int id, const char* text, const char* image_path), {
  Module.brimblowShareResults = Module.brimblowShareResults || {};
  const done = function(result) {
    Module.brimblowShareResults[id] = result;
  };
  if (!navigator.share) {
    console.warn("Share: this browser has no share sheet");
    done(2);
    return;
  }
  const data = {text : UTF8ToString(text)};
  const path = UTF8ToString(image_path);
  if (path) {
    try {
      const bytes = FS.readFile(path);
      const name = path.substring(path.lastIndexOf("/") + 1);
      const file = new File([bytes], name, {type : "image/png"});
      // A browser that does not accept the file still gets the text.
      if (navigator.canShare && navigator.canShare({files : [file]})) data.files = [file];
    } catch (e) {
      console.warn("Share: the picture could not be read: " + e);
    }
  }
  navigator.share(data).then(function() { done(0); }, function(error) {
    done(error && error.name == "AbortError" ? 1 : 2);
  });
});

// Returns -1 while the share is still open. The entry is deleted once read, so each result is
// delivered a single time.
EM_JS(int, JsTakeShareResult, (int id), {
  const results = Module.brimblowShareResults;
  if (!results || !(id in results)) return -1;
  const result = results[id];
  delete results[id];
  return result;
});

// clang-format on

std::string TakeString(char* text) {
  // The copy has to come before the free; null gives an empty string.
  std::string out = text != nullptr ? text : "";
  std::free(text);
  return out;
}

}  // namespace

void MountPersistent() {
  JsMountPersistent(kPersistentFolder);
}
bool PersistentReady() {
  return JsPersistentReady() != 0;
}
void FlushPersistent() {
  JsFlushPersistent();
}

// C linkage gives the export the plain name that the JavaScript calls with a leading underscore,
// and the keep-alive mark stops the linker from dropping a function no C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE void JsFlushPersistentAgain() {
  JsFlushPersistent();
}

WebDevice::WebDevice(WebDeviceDef def) : def_(std::move(def)) {}

std::filesystem::path WebDevice::PersistentDataPath() {
  return kPersistentFolder;
}

std::string WebDevice::DeviceUniqueIdentifier() {
  // Cached, so the id stays the same for this object's life even when local storage cannot keep
  // it.
  if (device_id_.empty()) device_id_ = TakeString(JsDeviceId());
  return device_id_;
}

std::string WebDevice::SystemLanguage() {
  return LanguageFromLocale(TakeString(JsLanguage()));
}

bool WebDevice::OpenUrl(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    LogParts("WARNING: address \"", address, "\" refused");
    return false;
  }
  // A string_view need not end in a zero byte, which the JavaScript side needs to find the end.
  const std::string text(address);
  if (JsOpenUrl(text.c_str()) == 0) return false;
  LogParts("Opened ", address);
  return true;
}

void WebDevice::Vibrate() {
  JsVibrate(400);
}

bool WebDevice::CaptureScreenshot(std::string_view file_name) {
  if (!IsSafeScreenshotName(file_name)) {
    LogParts("WARNING: screenshot name \"", file_name, "\" refused");
    return false;
  }
  if (!def_.capture_next_frame) {
    Log("WARNING: no screenshot: nothing draws frames");
    return false;
  }
  def_.capture_next_frame(std::filesystem::path(kPersistentFolder) / std::string(file_name));
  return true;
}

void WebDevice::Share(const ShareRequest& request, ShareCallback done) {
  // A stored callback doubles as the busy flag. The second caller is answered at once and the
  // first share goes on undisturbed.
  if (share_done_) {
    Log("WARNING: a share is already showing");
    done(ShareResult::kFailed);
    return;
  }
  std::filesystem::path image = request.image;
  if (image.empty() && request.texture != nullptr) {
    const TextureData& texture = *request.texture;
    image = std::filesystem::path(kPersistentFolder) / "shared_picture.png";
    // EnsurePixels runs first because the writer reads the pixels directly. Rows are tightly
    // packed at four bytes a pixel, so a width of 100 gives a stride of 400. On failure the path
    // is cleared and the text is shared alone.
    if (!texture.EnsurePixels() || stbi_write_png(image.c_str(), texture.width, texture.height, 4,
                                                  texture.pixels.data(), texture.width * 4) == 0) {
      Log("WARNING: the shared picture could not be written");
      image.clear();
    }
  }
  share_done_ = std::move(done);
  ++share_id_;
  JsShare(share_id_, request.text.c_str(), image.c_str());
}

void WebDevice::Quit() {
  if (def_.quit) def_.quit();
}

void WebDevice::Poll() {
  if (!share_done_) return;
  const int result = JsTakeShareResult(share_id_);
  if (result < 0) return;
  // The callback is taken out and the member cleared before the call, so that the callback may
  // itself start another share. The explicit null matters because a moved-from std::function is
  // not guaranteed to be empty.
  ShareCallback done = std::move(share_done_);
  share_done_ = nullptr;
  const ShareResult outcome = result == 0   ? ShareResult::kShared
                              : result == 1 ? ShareResult::kCancelled
                                            : ShareResult::kFailed;
  LogParts("Share: ", ShareResultName(outcome));
  done(outcome);
}

}  // namespace engine

/*
 * Sends the game's logo or a saved screenshot, together with a text, to the device's share sheet.
 * Both share calls work on one lazily built state: they stop early when their picture is absent,
 * otherwise write text and picture into the same request and pass it to Show. Show adds the
 * pointer position and hands the request to the device, whose result comes back through a callback
 * that logs it.
 */
#include "social/sharing/social_manager.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

struct SocialManager::State {
  std::string filename_img_;
  std::string path_image_;
  // Borrowed from the pool; this state does not free it.
  const engine::TextureData* logo_img_ = nullptr;
  engine::ShareRequest share_sheet_;
};

// Returns the pointer by reference so that Shared can fill it and Reset can empty it.
std::unique_ptr<SocialManager::State>& SocialManager::Slot() {
  static std::unique_ptr<State> state;
  return state;
}

SocialManager::State& SocialManager::Shared() {
  std::unique_ptr<State>& slot = Slot();
  if (slot) return *slot;
  // Runs once per state: the path and logo found now, even if empty or null, stay until Reset.
  slot = std::make_unique<State>();
  State& s = *slot;
  s.filename_img_ = "wqx_screenshot.png";
  s.logo_img_ = nullptr;
  engine::Engine* engine = engine::Engine::Current();
  const std::filesystem::path folder =
      engine ? engine->device().PersistentDataPath() : std::filesystem::path();
  // Joined with a slash as the capture writes it. Without a folder there is
  // no screenshot to find, so the path stays empty rather than naming "/".
  if (!folder.empty()) s.path_image_ = folder.string() + "/" + s.filename_img_;
  if (PoolManager* pool = services().pool()) s.logo_img_ = pool->LogoTextureRef();
  return s;
}

const std::string& SocialManager::FileNameImg() {
  return Shared().filename_img_;
}

const std::string& SocialManager::PathImage() {
  return Shared().path_image_;
}

const engine::ShareRequest& SocialManager::ShareSheet() {
  return Shared().share_sheet_;
}

// References handed out earlier by the accessors dangle after this; the next use builds a new
// state.
void SocialManager::Reset() {
  Slot().reset();
}

void SocialManager::Show(State& state) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    engine::Log("WARNING: no share sheet: the engine is not running");
    return;
  }
  // A pop-over sheet points at the finger that pressed the button.
  state.share_sheet_.anchor = engine->input().PointerPosition();
  // The callback captures nothing, so a late answer does not depend on the state still existing.
  engine->device().Share(state.share_sheet_,
                         [](engine::ShareResult result) { FinishedSharing(result); });
}

void SocialManager::ShareImageAtPathUsingShareSheet(const std::string& msg) {
  State& state = Shared();
  std::error_code error;
  // With the error_code overload a failed file check returns false instead of throwing, and ends
  // here like a missing file.
  if (state.path_image_.empty() || !std::filesystem::exists(state.path_image_, error)) return;
  state.share_sheet_.text = msg;
  state.share_sheet_.SetImageFile(state.path_image_);
  Show(state);
  engine::Log(msg);
}

void SocialManager::ShareLogoUsingShareSheet(const std::string& msg) {
  State& state = Shared();
  if (!state.logo_img_) {
    engine::Log("logo_img_ = null");
    return;
  }
  state.share_sheet_.text = msg;
  state.share_sheet_.SetImageTexture(state.logo_img_);
  Show(state);
}

void SocialManager::FinishedSharing(engine::ShareResult result) {
  engine::LogParts("FinishedSharing - Share Result = ", engine::ShareResultName(result));
}

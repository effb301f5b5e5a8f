// Sharing through the device's share sheet: the game's logo with an
// invitation from the main menu, and the results panel's screenshot with the
// player's score. The texts are composed by the HUD's share buttons; this
// holder keeps what every share reuses — the screenshot's name and path, the
// logo, and one share request whose text and picture are replaced each time.
//
// Class-wide state, built on first use (the first results screenshot or the
// first main-menu share): the path comes from the running engine's
// persistent folder and the logo from the pool, so both must exist by then.
// Reset() forgets it all, for test fixtures that build a fresh engine.
//
// Main thread only; the sheet's answer only writes a log line.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/device/device_services.h"

class SocialManager {
 public:
  // The results screenshot's file name; the results sequence captures into
  // it, in the persistent folder, before it shows the share button.
  static const std::string& FileNameImg();
  // Persistent folder + "/" + FileNameImg(); empty when there is no folder.
  static const std::string& PathImage();

  // Shares the results screenshot with `msg`; when the file is missing,
  // nothing happens and nothing is logged.
  static void ShareImageAtPathUsingShareSheet(const std::string& msg);
  // Shares the logo with `msg`; without a logo only "logo_img_ = null" is logged.
  static void ShareLogoUsingShareSheet(const std::string& msg);
  // The sheet closed: logs "FinishedSharing - Share Result = <name>".
  static void FinishedSharing(engine::ShareResult result);

  // The request as it was last sent (tests read it).
  static const engine::ShareRequest& ShareSheet();
  static void Reset();

 private:
  struct State;
  static std::unique_ptr<State>& Slot();
  static State& Shared();
  static void Show(State& state);
};

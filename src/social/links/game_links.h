// The addresses the game hands to the outside world, fixed when the game is
// built (BRIMBLOW_DOWNLOAD_URL, BRIMBLOW_GOOGLE_PLAY_URL, BRIMBLOW_APP_STORE_URL,
// BRIMBLOW_WEBSITE_URL): one binary never points at another build's pages.
#pragma once

#include <string_view>

struct GameLinks {
  // Written after the texts the player shares, so friends can get the game.
  static std::string_view Download();
  // The game's pages on the Android and Apple stores.
  static std::string_view GooglePlay();
  static std::string_view AppStore();
  // The maker's web site.
  static std::string_view Website();
};

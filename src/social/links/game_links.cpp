/*
 * Hands out the web addresses compiled in through build macros, so changing one takes a rebuild.
 */
#include "social/links/game_links.h"

std::string_view GameLinks::Download() {
  return BRIMBLOW_DOWNLOAD_URL;
}

std::string_view GameLinks::GooglePlay() {
  return BRIMBLOW_GOOGLE_PLAY_URL;
}

std::string_view GameLinks::AppStore() {
  return BRIMBLOW_APP_STORE_URL;
}

std::string_view GameLinks::Website() {
  return BRIMBLOW_WEBSITE_URL;
}

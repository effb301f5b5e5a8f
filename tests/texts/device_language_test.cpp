// The language a fresh save starts in, from the device's language.
#include <gtest/gtest.h>

#include "hud/localization/device_language.h"

namespace {

// Case, region, encoding and modifier do not matter, as in FR-fr, ja_JP.eucJP and es@euro. The
// language part must match whole, so fra and french give EN, and so does jp, because the device
// code for Japanese is ja.
TEST(LanguageInDevice, TheFourLanguagesInAnyFormAndEnglishForTheRest) {
  const std::pair<const char*, const char*> cases[] = {
      {"en", "EN"},          {"en_GB.UTF-8", "EN"}, {"fr", "FR"},    {"fr_CA.UTF-8", "FR"},
      {"FR-fr", "FR"},       {"fr:en", "FR"},       {"ja", "JP"},    {"ja-JP", "JP"},
      {"ja_JP.eucJP", "JP"}, {"es", "ES"},          {"es_MX", "ES"}, {"es@euro", "ES"},
      {"ES", "ES"},          {"de_DE.UTF-8", "EN"}, {"pt-BR", "EN"}, {"jp", "EN"},
      {"C", "EN"},           {"POSIX", "EN"},       {"", "EN"},      {"fra", "EN"},
      {"french", "EN"},      {"e", "EN"},
  };
  for (const auto& [device, code] : cases)
    EXPECT_EQ(quor::LanguageInDevice(device), code) << device;
}

}  // namespace

// The language a fresh save starts in: the device's own language when the game
// has texts for it, English otherwise.
#pragma once

#include <string>
#include <string_view>

namespace quor {

// Maps the device's language ("fr_CA.UTF-8", "ja-JP", "ES", "en_US@euro",
// "fr") to a text-table code: English "EN", French "FR", Japanese "JP",
// Spanish "ES"; any other language, or none ("", "C", "POSIX"), is "EN".
std::string LanguageInDevice(std::string_view device_language);

}  // namespace quor

#include "hud/localization/device_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace quor {
namespace {

// ISO 639-1 language of the device -> text-table code.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kLanguages = {{
    {"en", "EN"},
    {"fr", "FR"},
    {"ja", "JP"},
    {"es", "ES"},
}};

}  // namespace

std::string LanguageInDevice(std::string_view device_language) {
  // The language is what precedes the region, encoding or modifier:
  // "fr_CA.UTF-8", "ja-JP", "es@euro", or the first of a list "fr:en".
  const auto end = device_language.find_first_of("_-.@:");
  std::string_view language = device_language.substr(0, end);
  std::string lower(language);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [iso, code] : kLanguages) {
    if (lower == iso) return std::string(code);
  }
  return "EN";
}

}  // namespace quor

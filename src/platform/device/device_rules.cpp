/*
 * Answers questions about locale names, folders, web addresses and file names from their arguments
 * alone, keeping no state between calls. The environment comes in as an EnvLookup, so the same
 * rules run on the real process or on a set of variables made up by a test. The language search
 * picks one variable's text and hands it to LanguageFromLocale, which has the final word on the
 * code.
 */
#include "platform/device/device_rules.h"
#include "platform/device/device_services.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

bool IsAsciiAlpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
  // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
  // through unsigned char.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

EnvLookup ProcessEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::string LanguageFromLocale(std::string_view locale) {
  // language[_territory][.codeset][@modifier], or a BCP 47 tag with '-'.
  const size_t end = locale.find_first_of("_.@-");
  // Without a separator, end is npos and substr keeps the whole text, as for "ja".
  const std::string_view language = locale.substr(0, end);
  // "C" is too short and "POSIX" too long, so the length test already sends both to "en".
  if (language.size() < 2 || language.size() > 3 ||
      !std::all_of(language.begin(), language.end(), IsAsciiAlpha)) {
    return "en";
  }
  std::string code(language);
  std::transform(code.begin(), code.end(), code.begin(), Lower);
  return code;
}

std::string SystemLanguageFromEnvironment(const EnvLookup& env) {
  // LANGUAGE is gettext's list of preferred languages ("fr:en"); the player's
  // first choice wins over the locale settings.
  if (const std::optional<std::string> list = env("LANGUAGE")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      const std::string_view entry = rest.substr(0, colon);
      // The first entry with any text decides, even if it names no language: ":fr" skips one empty
      // entry and gives "fr", but "C:fr" gives "en".
      if (!entry.empty()) return LanguageFromLocale(entry);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = env(name);
    if (value && !value->empty()) return LanguageFromLocale(*value);
  }
  return "en";
}

std::filesystem::path XdgDataFolder(const EnvLookup& env, std::string_view app_folder) {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const auto data_home = env("XDG_DATA_HOME"); data_home && !data_home->empty()) {
    const std::filesystem::path base(*data_home);
    // A relative path falls through to HOME instead of failing.
    if (base.is_absolute()) return base / app_folder;
  }
  if (const auto home = env("HOME"); home && !home->empty()) {
    const std::filesystem::path base(*home);
    if (base.is_absolute()) return base / ".local" / "share" / app_folder;
  }
  return {};
}

bool IsOpenableAddress(std::string_view address) {
  size_t rest = 0;
  if (StartsWithNoCase(address, "https://")) {
    // The index just past the scheme, where the host check at the end looks.
    rest = 8;
  } else if (StartsWithNoCase(address, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  // Bytes are compared unsigned, so those from 0x80 up pass instead of counting as negative
  // control characters.
  for (const char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  // A host must follow: not empty, not starting with a path.
  return rest < address.size() && address[rest] != '/' && address[rest] != '?' &&
         address[rest] != '#';
}

bool IsSafeScreenshotName(std::string_view file_name) {
  // The size test refuses a bare ".png"; the leading dot test refuses hidden names and "..".
  if (file_name.size() <= 4 || file_name.front() == '.') return false;
  if (file_name.find('/') != std::string_view::npos ||
      file_name.find('\\') != std::string_view::npos ||
      file_name.find('\0') != std::string_view::npos) {
    return false;
  }
  return file_name.substr(file_name.size() - 4) == ".png";
}

std::string_view ShareResultName(ShareResult result) {
  switch (result) {
    case ShareResult::kShared:
      return "kShared";
    case ShareResult::kCancelled:
      return "kCancelled";
    case ShareResult::kFailed:
      return "kFailed";
  }
  // Reached only by a value outside the enumerators.
  return "kFailed";
}

}  // namespace engine

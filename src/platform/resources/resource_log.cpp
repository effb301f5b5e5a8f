/*
 * Builds the loader's error lines and passes them to the engine log, with resource names escaped
 * by PrintableName first.
 */
#include "platform/resources/resource_log.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

void ResourceLog(std::string_view line) {
  Log(line);
}

void ResourceError(std::string_view kind, std::string_view name, std::string_view why) {
  ResourceLog("ERROR: " + std::string(kind) + " \"" + PrintableName(name) +
              "\": " + std::string(why));
}

std::string PrintableName(std::string_view name) {
  constexpr size_t kMaxShown = 160;
  std::string out;
  out.reserve(std::min(name.size(), kMaxShown) + 8);
  // The cap counts input bytes, so 160 escaped bytes give 640 characters before the "...".
  for (size_t i = 0; i < name.size() && i < kMaxShown; ++i) {
    // Unsigned, so that bytes from 0x80 up give valid kHex indexes: 0xe9 picks 14 and 9, "\xe9".
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7f || c >= 0x80 || c == '\\' || c == '"') {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (name.size() > kMaxShown) out += "...";
  return out;
}

}  // namespace engine

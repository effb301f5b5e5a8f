/*
 * Decodes UTF-8 in one pass: the lead byte sets the sequence length, continuation bytes add six
 * bits each, and the result is checked before it is stored.
 */
#include "platform/ui/utf8.h"

#include <cstdint>

namespace engine {

void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  // Each code point takes at least one byte, so the byte count is enough room.
  if (out.capacity() < text.size()) out.reserve(text.size());
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t lead = p[i];
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    int extra = 0;
    char32_t code = 0;
    // Smallest value that needs this length; anything below it is overlong. E2 82 AC gives 0x2,
    // 0x82, then 0x20AC, above 0x800.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacementCharacter);
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n || (p[j] & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      code = code << 6 | (p[j] & 0x3F);
    }
    if (!ok || code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(kReplacementCharacter);
      // A byte that broke the sequence is not consumed: E2 41 gives U+FFFD, then "A".
      i = ok ? j : (j > i + 1 ? j : i + 1);
      continue;
    }
    out.push_back(code);
    i = j;
  }
}

}  // namespace engine

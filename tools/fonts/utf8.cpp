/*
 * Turns UTF-8 bytes into code points in one forward pass, dropping whatever does not form a valid
 * sequence and carrying on from a later byte.
 */
#include "utf8.h"

namespace fontbake {

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      ++i;  // stray continuation or invalid lead byte
      continue;
    }
    // Index i + extra is the last byte the loop below reads, so this test keeps it in bounds.
    if (extra > 0 && i + static_cast<size_t>(extra) >= text.size()) break;  // truncated
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      // Skip the lead byte alone, so the byte that broke the sequence is tried as a lead itself:
      // C3 41 still yields 41.
      ++i;
      continue;
    }
    i += extra + 1;
    const bool overlong =
        (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    out.push_back(cp);
  }
  return out;
}

}  // namespace fontbake

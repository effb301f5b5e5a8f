// UTF-8 decoding for text labels. Malformed input (a stray continuation byte,
// a truncated sequence, an overlong form, a surrogate, a value past U+10FFFF)
// becomes U+FFFD, one per bad byte run, so a broken string still shows where
// it went wrong instead of vanishing.
#pragma once

#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends the code points of `text` to `out` (after clearing it). Reuses the
// vector's storage: decoding a text no longer than the last one allocates
// nothing.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine

// UTF-8 to code points, for scanning the game's texts.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace fontbake {

// Decodes `text`; malformed bytes are skipped (the text table is hand-written
// XML, so a stray byte must not abort a bake or invent a glyph).
std::vector<char32_t> DecodeUtf8(std::string_view text);

}  // namespace fontbake

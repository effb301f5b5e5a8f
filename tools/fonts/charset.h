// Which characters a font must hold: every character of every text that a role
// using the font can show, in the languages the font configurations give it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace fontbake {

// Language code ("EN", "ES", "FR", "JP") -> every character of that language's
// texts in the text table.
using LanguageChars = std::map<std::string, std::set<char32_t>>;

// Reads the text table XML (root > container > TextKey > <language code>).
// Throws std::runtime_error with the file name when it is missing or malformed.
LanguageChars ReadTextTableChars(const std::string& path);

// The language codes under which a font configuration names `font`, in any
// FontKey. Throws std::runtime_error when the file is missing or malformed.
std::set<std::string> LanguagesUsingFont(const std::string& config_path, const std::string& font);

// Every code point from U+0020 up in a plain UTF-8 file (line feeds and other
// control characters are not glyphs).
std::set<char32_t> ReadExtraTextChars(const std::string& path);

// Printable ASCII, U+0020 to U+007E: digits, scores, "Combo x", "-10s" and any
// fixed label of the layout.
std::set<char32_t> PrintableAscii();

std::string ReadFile(const std::string& path);

}  // namespace fontbake

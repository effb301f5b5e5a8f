// Reading the bundle's text table, font configurations and fonts the way the
// game does, for the asset tests.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace fonts_texts {

inline const std::vector<std::string> kLanguages = {"EN", "ES", "FR", "JP"};

// The 13 text roles, in HudElement order.
inline const std::vector<std::string> kRoles = {"Base",
                                                "ButtonText",
                                                "Copyright",
                                                "GameOver",
                                                "Record",
                                                "Score",
                                                "Title",
                                                "Subtitle",
                                                "Version",
                                                "CreditsJob",
                                                "CreditsName",
                                                "ResumeMaxRecordText",
                                                "ResumeMaxRecordNumber"};

inline const std::vector<std::string> kConfigurations = {
    "HudLocalConfig_Regular",     "HudLocalConfig_DayLight", "HudLocalConfig_Halloween",
    "HudLocalConfig_CottonCandy", "HudLocalConfig_Night",    "HudLocalConfig_Xmas",
    "HudLocalConfig_TV80s",       "HudLocalConfig_Raining",  "HudLocalConfig_Pulp"};

std::string BundlePath(const std::string& relative);
// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);

// One "TextKey" or "FontKey"/"MaterialKey" element: its name attribute and,
// per language code, every text found for it (more than one is a fault).
struct Entry {
  std::string element;  // "TextKey", "FontKey", "MaterialKey"
  std::string name;
  std::map<std::string, std::vector<std::string>> texts;
};

// Reads an XML resource laid out as the game expects: node 0 the declaration,
// node 1 the root, the root's first child the list. Fails the calling test
// (and returns what it could) when the layout is different.
std::vector<Entry> ReadList(const std::string& path);

// Code points of a font's metrics file.
std::set<char32_t> FontCodePoints(const std::string& font_name);
// Code points a label in the font can draw: its own and those of the fonts its
// "fallback" list names.
std::set<char32_t> DrawableCodePoints(const std::string& font_name);

}  // namespace fonts_texts

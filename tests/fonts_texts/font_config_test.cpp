// The nine font configurations: every role has a font and a material in every
// language, every name resolves in the bundle, and every character a role can
// show is in its font.
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bundle_files.h"
#include "utf8.h"

namespace fonts_texts {
namespace {

// role -> language -> resource name, for one kind ("FontKey" or "MaterialKey").
using RoleTable = std::map<std::string, std::map<std::string, std::string>>;

RoleTable ReadRoles(const std::string& config, const std::string& kind) {
  RoleTable roles;
  for (const Entry& e : ReadList(BundlePath("Languages/" + config + ".xml"))) {
    if (e.element != kind) continue;
    EXPECT_FALSE(roles.count(e.name)) << config << ": " << kind << " " << e.name << " twice";
    for (const auto& [lang, names] : e.texts)
      roles[e.name][lang] = names.front();
  }
  return roles;
}

class FontConfiguration : public ::testing::TestWithParam<std::string> {};

TEST_P(FontConfiguration, NamesAFontAndMaterialThatExistForEveryRoleAndLanguage) {
  const std::string config = GetParam();
  for (const std::string kind : {"FontKey", "MaterialKey"}) {
    const RoleTable roles = ReadRoles(config, kind);
    for (const auto& role : kRoles) {
      for (const auto& lang : kLanguages) {
        auto r = roles.find(role);
        ASSERT_NE(r, roles.end()) << config << " has no " << kind << " for " << role;
        auto name = r->second.find(lang);
        ASSERT_NE(name, r->second.end()) << config << " " << kind << " " << role << " no " << lang;
        if (kind == "FontKey") {
          EXPECT_TRUE(std::filesystem::exists(BundlePath("Fonts/" + name->second + ".png")) &&
                      std::filesystem::exists(BundlePath("Fonts/" + name->second + ".json")))
              << config << " " << role << "[" << lang << "]: font " << name->second
              << " is not in the bundle";
        } else {
          const auto json = nlohmann::json::parse(
              ReadFile(BundlePath("Materials/" + name->second + ".json")), nullptr, false);
          EXPECT_TRUE(json.is_object() && json.contains("outline_width"))
              << config << " " << role << "[" << lang << "]: material " << name->second
              << " is missing or unreadable";
        }
      }
    }
  }
}

// Any role may show any text of the table in any language: a language change
// keeps the theme's fonts until the HUD looks them up again, and the HUD can
// move a label to another role. So each font, through its fallbacks, draws
// every character of every language, plus the fixed ASCII texts of the game
// such as "Combo x", "combos", "Oooops", "-10s" and every number.
TEST_P(FontConfiguration, EveryCharacterOfEveryTextIsDrawnByEveryFontOfIt) {
  const std::string config = GetParam();
  std::set<char32_t> needed;
  for (const Entry& e : ReadList(BundlePath("Languages/LocalizationText.xml"))) {
    for (const auto& [lang, texts] : e.texts) {
      for (char32_t cp : fontbake::DecodeUtf8(texts.front())) {
        if (cp >= 0x20) needed.insert(cp);
      }
    }
  }
  ASSERT_TRUE(needed.count(U'¿') && needed.count(U'ス'));  // the table was read
  for (char32_t cp = 0x20; cp <= 0x7E; ++cp)
    needed.insert(cp);
  std::map<std::string, std::set<char32_t>> font_chars;
  for (const auto& [role, langs] : ReadRoles(config, "FontKey")) {
    for (const auto& [lang, font] : langs) {
      if (!font_chars.count(font)) font_chars[font] = DrawableCodePoints(font);
      std::string missing;
      for (char32_t cp : needed) {
        if (!font_chars[font].count(cp)) missing += " U+" + std::to_string(cp);
      }
      EXPECT_TRUE(missing.empty())
          << config << " " << role << "[" << lang << "] font " << font << " lacks" << missing;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllThemes, FontConfiguration, ::testing::ValuesIn(kConfigurations));

}  // namespace
}  // namespace fonts_texts

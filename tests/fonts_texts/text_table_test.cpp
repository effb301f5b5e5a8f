// The text table: every key the game looks up, in every language, once.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bundle_files.h"

namespace fonts_texts {
namespace {

// Every key the game's code asks the table for.
const std::vector<std::string> kKeys = {
    // fixed labels
    "classic", "arcade", "challenge", "new!!", "settings", "language", "credits", "tutorial",
    "privacy_policy", "language_en", "language_sp", "language_fr", "themes", "msg_developed",
    "msg_programming", "msg_art", "msg_ack", "msg_music", "pause", "resume_points", "new_record",
    "exit_title", "exit_question", "msg_go", "record_points", "record_combo",
    // the layout's other words: tagline, pause buttons, results, game over,
    // credits names, store badges
    "msg_tagline", "pause_continue", "pause_restart", "pause_menu", "results", "record",
    "resume_combo", "game_over", "credits_name_developed", "credits_name_programming",
    "credits_name_art", "credits_name_ack", "credits_name_music", "store_google_play",
    "store_app_store", "combos",
    // themes panel
    "theme_daylight", "theme_halloween", "theme_cotton_candy", "theme_xmas", "theme_raining",
    "theme_night", "theme_tv80s", "theme_pulp", "theme_sunset", "available_for", "points",
    // sharing
    "share_app_wqx", "share_score_wqx_part1", "share_score_wqx_part2", "share_score_wqx_part3",
    "share_score_wqx_download",
    // praise words
    "nice", "cool", "divine", "amazing", "fantastic", "impressive", "spectacular",
    // tutorial
    "msg_tap_on_the_balloon", "msg_dont_tap_on_skull", "msg_dont_miss_balloon",
    "msg_skull_reduces_time", "msg_60_seconds", "msg_increase_skill", "msg_90_seconds",
    "msg_to_continue",
    // settings added later
    "color_marks"};

// key -> language -> text, failing on duplicates and empty texts.
std::map<std::string, std::map<std::string, std::string>> LoadTable() {
  std::map<std::string, std::map<std::string, std::string>> table;
  for (const Entry& e : ReadList(BundlePath("Languages/LocalizationText.xml"))) {
    if (e.element != "TextKey") continue;
    EXPECT_FALSE(table.count(e.name)) << "key \"" << e.name << "\" is defined twice";
    for (const auto& [lang, texts] : e.texts) {
      EXPECT_EQ(texts.size(), 1u) << e.name << " has " << texts.size() << " " << lang << " texts";
      table[e.name][lang] = texts.front();
    }
  }
  return table;
}

TEST(TextTable, EveryKeyHasATextInEveryLanguage) {
  ASSERT_EQ(kKeys.size(), 74u);
  const auto table = LoadTable();
  for (const auto& key : kKeys) {
    auto it = table.find(key);
    ASSERT_NE(it, table.end()) << "missing key " << key;
    for (const auto& lang : kLanguages) {
      auto text = it->second.find(lang);
      ASSERT_NE(text, it->second.end()) << key << " has no " << lang << " text";
      EXPECT_FALSE(text->second.empty()) << key << " has an empty " << lang << " text";
    }
  }
  EXPECT_EQ(table.size(), kKeys.size()) << "the table holds keys the game never asks for";
}

// The results share is part1 + score + part2 + mode + part3: in the Latin
// languages the score and the mode name need a blank on each side, and none
// of the pieces may bring a second one.
TEST(TextTable, ShareTextReadsWellAroundScoreAndMode) {
  auto table = LoadTable();
  for (const auto& lang : kLanguages) {
    const std::string text = table["share_score_wqx_part1"][lang] + "2570" +
                             table["share_score_wqx_part2"][lang] + table["classic"][lang] +
                             table["share_score_wqx_part3"][lang];
    SCOPED_TRACE(lang + ": " + text);
    EXPECT_EQ(text.find("  "), std::string::npos);
    EXPECT_EQ(text.back() == ' ', false);
    if (lang == "JP") continue;  // Japanese runs words together
    EXPECT_NE(text.find(" 2570 "), std::string::npos);
    EXPECT_NE(text.find(" " + table["classic"][lang] + " "), std::string::npos);
  }
}

}  // namespace
}  // namespace fonts_texts

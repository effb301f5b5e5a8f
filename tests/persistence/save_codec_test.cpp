// The save file's codec on its own: the record's JSON text, the key, and
// DES-CBC with PKCS#7 in Base64, checked against answers computed apart from
// this code.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "persistence/codec/save_cipher.h"
#include "persistence/codec/saved_game_data.h"

namespace {

using save_codec::Decrypt;
using save_codec::Encrypt;
using save_codec::SaveKey;

SaveKey KeyOf(const char (&text)[9]) {
  SaveKey key{};
  for (int i = 0; i < 8; ++i)
    key[i] = static_cast<std::uint8_t>(text[i]);
  return key;
}

// Known answers from OpenSSL, e.g.
//   printf '12345678' | openssl enc -des-cbc -K 4142434445464748
//     -iv 4142434445464748 -provider legacy -provider default -base64 -A
// (one command line)
// (key and initialisation vector both "ABCDEFGH").
TEST(SaveCipher, MatchesKnownAnswersAndReadsThemBack) {
  const struct {
    const char* plain;
    const char* base64;
  } cases[] = {
      {"abcdefg", "HbqqI8BCep4="},                                 // one padding byte
      {"12345678", "nHpNYBtJKx1IXqAxsNC0sg=="},                    // a whole padding block
      {"Brimblow balloons!", "HdhN4spOBmu5OJ1f1yXDfCCt8i8jSfBd"},  // several blocks
  };
  const SaveKey key = KeyOf("ABCDEFGH");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Encrypt(c.plain, key), c.base64);
    EXPECT_EQ(Decrypt(c.base64, key), std::optional<std::string>(c.plain));
  }
}

TEST(SaveCipher, EmptyStaysEmptyAndABomIsDropped) {
  const SaveKey key = KeyOf("ABCDEFGH");
  EXPECT_EQ(Encrypt("", key), "");
  EXPECT_EQ(Decrypt("", key), std::optional<std::string>(""));
  EXPECT_EQ(Decrypt(Encrypt("\xEF\xBB\xBF{}", key), key), std::optional<std::string>("{}"));
  // Before the Base64 text too, as an editor may leave it.
  EXPECT_EQ(Decrypt("\xEF\xBB\xBF" + Encrypt("{}", key), key), std::optional<std::string>("{}"));
}

TEST(SaveCipher, RefusesWhatItCannotDecipher) {
  // The padding cases are single blocks enciphered by OpenSSL with -nopad
  // under the key "ABCDEFGH", holding "abcdef" 01 03, "abcdefg" 00 and
  // "abcdefg" 09.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"not Base64", "this is not base64!"},
      {"Base64 cut short", "HbqqI8BCep4"},
      {"not whole blocks", "QUJD"},
      {"padding bytes that differ", "oM+soHfkpF0="},
      {"padding of zero", "RsImdmsXyOU="},
      {"padding longer than a block", "Zk+Wbvc/qZo="},
      {"another key", Encrypt("abcdefg", KeyOf("ZZZZZZZZ"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Decrypt(c.text, KeyOf("ABCDEFGH")));
  }
}

TEST(SaveKey, FourFixedLettersThenTheDevicesFirstFourCharacters) {
  const struct {
    const char* id;
    const char* tail;
  } cases[] = {
      {"a1b2c3d4", "a1b2"}, {"ab", "ab00"},
      {"", "0000"},         {"\xC3\xA9t\xC3\xA9s", "?t?s"},  // "étés": one "?" per character
      {"\x80xyz", "?xyz"},                                   // a stray byte counts as one character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const SaveKey key = save_codec::MakeSaveKey(c.id);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(std::isalpha(key[i])) << i;
    EXPECT_EQ(std::string(key.begin() + 4, key.end()), c.tail);
  }
  EXPECT_EQ(save_codec::MakeSaveKey("abcdXXXX"), save_codec::MakeSaveKey("abcdYYYY"));
}

// The record of a fresh English game, as the file holds it.
constexpr const char* kResetRecordText =
    R"({"app_code":10,"version_major":1,"version_minor":59,"music_enabled":true,)"
    R"("sound_enabled":true,"vibration_enabled":true,"language":"EN","tutorial_enabled":true,)"
    R"("tutorial_interactable":false,"best_score_classic":0,"best_score_arcade":0,)"
    R"("best_score_challenge":0,"best_score_relax":0,"best_combo_classic":0,)"
    R"("best_combo_arcade":0,"best_combo_challenge":0,"best_combo_relax":0,"current_theme":0,)"
    R"("new_theme_available":false})";

TEST(SavedRecordText, IsOneLineInDeclarationOrderAndReadsBack) {
  SavedGameData fresh;
  fresh.app_code = 10;
  fresh.version_major = 1;
  fresh.version_minor = 59;
  EXPECT_EQ(save_codec::ToJsonText(fresh), kResetRecordText);

  SavedGameData played = fresh;
  played.music_enabled = false;
  played.language = "JP";
  played.tutorial_interactable = true;
  played.best_score_arcade = 12345;
  played.best_combo_relax = -3;
  played.current_theme = quor::ThemeType::kSunset;
  played.new_theme_available = true;
  const std::string text = save_codec::ToJsonText(played);
  EXPECT_NE(text.find(R"("best_combo_relax":-3,"current_theme":8,"new_theme_available":true})"),
            std::string::npos);
  EXPECT_EQ(save_codec::ParseJsonText(text), played);
}

TEST(SavedRecordText, ReadingIgnoresLayoutOrderAndUnknownKeys) {
  const auto record = save_codec::ParseJsonText(
      "{\n  \"language\" : \"FR\",\n  \"app_code\": 10,\t\"coins\": 99, \"best_score_classic\": 7 "
      "}");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->language, "FR");
  EXPECT_EQ(record->app_code, 10);
  EXPECT_EQ(record->best_score_classic, 7);
  // Keys the text lacks keep their construction values.
  EXPECT_EQ(record->version_major, 0);
  EXPECT_TRUE(record->music_enabled);
  EXPECT_FALSE(record->tutorial_interactable);
}

TEST(SavedRecordText, RefusesTextsThatAreNotARecord) {
  const char* cases[] = {
      "",
      "not json",
      "[1,2,3]",
      "\"app_code\"",
      R"({"app_code":10)",
      // Nested past anything a flat record needs.
      R"({"a":[[[[[[[[[[[[1]]]]]]]]]]]]})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(save_codec::ParseJsonText(text));
  }
}

// The colour-marks key is newer than the record's layout: written last and
// only when on, read as off when absent.
TEST(SavedRecordText, ColourMarksAreWrittenOnlyWhenOn) {
  SavedGameData record;
  record.app_code = 10;
  record.version_major = 1;
  record.version_minor = 59;
  EXPECT_EQ(save_codec::ParseJsonText(kResetRecordText)->color_marks_enabled, false);
  record.color_marks_enabled = true;
  const std::string text = save_codec::ToJsonText(record);
  const std::string reset = kResetRecordText;
  EXPECT_EQ(text, reset.substr(0, reset.size() - 1) + R"(,"color_marks_enabled":true})");
  EXPECT_EQ(save_codec::ParseJsonText(text), record);
}

// One value that cannot be read costs only its own field.
TEST(SavedRecordText, AFieldThatCannotBeReadTakesItsConstructionValue) {
  const struct {
    const char* value;
    int read_as;
  } numbers[] = {
      {"2222", 2222},     {"2222.0", 2222},  {"-2147483648", -2147483648},
      {"\"2222\"", 0},    {"2147483648", 0}, {"4294967296", 0},
      {"-2147483649", 0}, {"2222.5", 0},     {"1e10", 0},
      {"true", 0},        {"null", 0},       {"[2222]", 0},
  };
  for (const auto& c : numbers) {
    SCOPED_TRACE(c.value);
    const std::string text = std::string(R"({"app_code":10,"best_score_arcade":)") + c.value +
                             R"(,"best_combo_arcade":9,"language":"FR"})";
    const auto record = save_codec::ParseJsonText(text);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->best_score_arcade, c.read_as);
    EXPECT_EQ(record->app_code, 10);
    EXPECT_EQ(record->best_combo_arcade, 9);
    EXPECT_EQ(record->language, "FR");
  }
  const auto mixed = save_codec::ParseJsonText(
      R"({"music_enabled":1,"language":7,"current_theme":true,"tutorial_interactable":"yes",)"
      R"("best_score_classic":500,"color_marks_enabled":"yes"})");
  ASSERT_TRUE(mixed);
  SavedGameData expected;
  expected.best_score_classic = 500;
  EXPECT_EQ(*mixed, expected);
}

TEST(SavedRecordText, ExtremeButValidValues) {
  const auto record = save_codec::ParseJsonText(
      R"({"best_score_classic":2147483647,"best_score_arcade":-2147483648,"current_theme":42})");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->best_score_classic, 2147483647);
  EXPECT_EQ(record->best_score_arcade, -2147483648);
  // A theme the catalogue does not have is read as Day.
  EXPECT_EQ(record->current_theme, quor::ThemeType::kDay);
  EXPECT_EQ(save_codec::ParseJsonText(R"({"current_theme":-1})")->current_theme,
            quor::ThemeType::kDay);
}

}  // namespace

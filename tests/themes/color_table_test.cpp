/*
 * Checks the colour table against a hand-typed list of numbers and channels, then its float
 * conversion, then its answer to an index outside the table. Lookups go through static functions,
 * and the errors they report reach a handler that appends each line to one list shared by the
 * whole program. The fixture empties that list and installs the handler before each test, then
 * removes the handler afterwards, so a test can read the list as the record of its own lookups.
 * Good lookups must leave it empty and bad ones must add exactly the expected lines.
 */
#include "themes/colors/color_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quor::ColorRGBA8;
using quor::ColorTable;
using quor::GameColor;

// The list is a function-local static, built on first use and kept until the program ends. Callers
// get a reference, so clearing or appending through it changes what everyone else sees.
std::vector<std::string>& CapturedLines() {
  static std::vector<std::string> lines;
  return lines;
}

// A free function has no object to keep its results in, which is why it writes to the shared list.
// The view is copied into a string, so the text only has to live as long as the call.
void Capture(std::string_view line) {
  CapturedLines().emplace_back(line);
}

class ColorTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static list outlives each test, so lines left by an earlier one have to go before the
    // handler can add new ones.
    CapturedLines().clear();
    ColorTable::SetErrorHandler(Capture);
  }
  void TearDown() override { ColorTable::SetErrorHandler(nullptr); }
};

// Channels are held as int so the rows can be typed as plain numbers; they must stay within 0 to
// 255 because the test narrows them to bytes. The value field is typed separately from the
// enumerator so that the two can be compared.
struct ColorRow {
  GameColor name;
  int value;
  int r, g, b, a;
};

TEST_F(ColorTableTest, EveryNamedColourHasItsValueAndChannels) {
  const ColorRow rows[] = {
      {GameColor::kWhite, 0, 248, 248, 239, 255},
      {GameColor::kBlue, 1, 0, 102, 255, 255},
      {GameColor::kGreen, 2, 102, 204, 0, 255},
      {GameColor::kOrange, 3, 255, 153, 0, 255},
      {GameColor::kPink, 4, 255, 102, 204, 255},
      {GameColor::kRed, 5, 204, 0, 0, 255},
      {GameColor::kYellow, 6, 255, 255, 0, 255},
      {GameColor::kBlack, 7, 45, 45, 45, 255},
      {GameColor::kDarkWhite, 8, 204, 204, 153, 255},
      {GameColor::kDarkBlue, 9, 0, 0, 153, 255},
      {GameColor::kDarkGreen, 10, 0, 102, 0, 255},
      {GameColor::kDarkOrange, 11, 255, 102, 0, 255},
      {GameColor::kPurple, 12, 153, 0, 255, 255},
      {GameColor::kLightWhite, 13, 255, 255, 255, 255},
      {GameColor::kLightOrange, 14, 252, 196, 99, 255},
      {GameColor::kLightPurple, 15, 160, 129, 249, 255},
      {GameColor::kLightBlue, 16, 136, 255, 255, 255},
      {GameColor::kLightGray, 17, 212, 212, 212, 255},
      {GameColor::kWine, 18, 153, 0, 102, 255},
      {GameColor::kGreenAcid, 19, 0, 255, 0, 255},
      {GameColor::kBrown, 20, 102, 51, 0, 255},
      {GameColor::kGray, 21, 136, 136, 136, 255},
      {GameColor::kTurquoise, 22, 0, 222, 176, 255},
      {GameColor::kGreenBush, 23, 51, 102, 0, 255},
      {GameColor::kBlueButtonDay, 24, 51, 153, 204, 255},
      {GameColor::kBlueTitle, 25, 58, 124, 255, 255},
      {GameColor::kBlueButtonSunset, 26, 0, 51, 102, 255},
      {GameColor::kBlueTurquoiseSunset, 27, 51, 153, 153, 255},
      {GameColor::kBlueShineNight, 28, 155, 214, 214, 255},
      {GameColor::kPurpleNeonNight, 29, 82, 0, 120, 255},
      {GameColor::kDayLightWhite, 30, 248, 248, 239, 255},
      {GameColor::kDayLightBlue, 31, 0, 102, 255, 255},
      {GameColor::kDayLightGreen, 32, 102, 204, 0, 255},
      {GameColor::kDayLightOrange, 33, 255, 153, 0, 255},
      {GameColor::kDayLightPink, 34, 255, 102, 204, 255},
      {GameColor::kDayLightRed, 35, 204, 0, 0, 255},
      {GameColor::kDayLightYellow, 36, 255, 255, 0, 255},
      {GameColor::kDayLightBlack, 37, 45, 45, 45, 255},
      {GameColor::kHalloweenDarkWhite, 38, 204, 204, 153, 255},
      {GameColor::kHalloweenDarkBlue, 39, 0, 0, 153, 255},
      {GameColor::kHalloweenBrown, 40, 102, 51, 0, 255},
      {GameColor::kHalloweenYellow, 41, 255, 255, 0, 255},
      {GameColor::kHalloweenGreenAcid, 42, 0, 255, 0, 255},
      {GameColor::kHalloweenRed, 43, 204, 0, 0, 255},
      {GameColor::kHalloweenWine, 44, 153, 0, 102, 255},
      {GameColor::kHalloweenBlack, 45, 45, 45, 45, 255},
      {GameColor::kCottonCandyWhite, 46, 244, 201, 201, 255},
      {GameColor::kCottonCandyPinkLight, 47, 252, 117, 142, 255},
      {GameColor::kCottonCandyPinkMed, 48, 229, 5, 58, 255},
      {GameColor::kCottonCandyPinkDark, 49, 168, 12, 53, 255},
      {GameColor::kCottonCandyRed, 50, 251, 40, 83, 255},
      {GameColor::kCottonCandyPurpleLight, 51, 191, 48, 181, 255},
      {GameColor::kCottonCandyPurpleMed, 52, 114, 22, 107, 255},
      {GameColor::kCottonCandyPurpleDark, 53, 84, 35, 68, 255},
      {GameColor::kCottonCandyBlack, 54, 20, 12, 17, 255},
      {GameColor::kNightBlue1, 55, 169, 174, 192, 255},
      {GameColor::kNightBlue2, 56, 88, 100, 128, 255},
      {GameColor::kNightBlue3, 57, 30, 26, 52, 255},
      {GameColor::kNightOrange, 58, 245, 155, 20, 255},
      {GameColor::kNightWine, 59, 153, 0, 102, 255},
      {GameColor::kNightTurquoise, 60, 0, 222, 176, 255},
      {GameColor::kNightBlue4, 61, 100, 168, 255, 255},
      {GameColor::kNightBlack, 62, 187, 187, 255, 255},
      {GameColor::kXmasRedDark, 63, 221, 37, 24, 255},
      {GameColor::kXmasRedLight, 64, 239, 34, 43, 255},
      {GameColor::kXmasYellow, 65, 255, 255, 0, 255},
      {GameColor::kXmasBlue, 66, 0, 102, 255, 255},
      {GameColor::kXmasLightOrange, 67, 255, 153, 79, 255},
      {GameColor::kXmasGreenDark, 68, 9, 107, 60, 255},
      {GameColor::kXmasPurpleLight, 69, 252, 117, 142, 255},
      {GameColor::kXmasGreenLight, 70, 0, 255, 62, 255},
      {GameColor::kXmasGreenTree, 71, 0, 98, 51, 255},
      {GameColor::kXmasWhite, 72, 186, 224, 224, 255},
      {GameColor::kXmasBlack, 73, 153, 0, 102, 255},
      {GameColor::kTv80sWhite, 74, 221, 221, 221, 255},
      {GameColor::kTv80sBlue, 75, 30, 145, 204, 255},
      {GameColor::kTv80sGreen, 76, 110, 138, 5, 255},
      {GameColor::kTv80sOrange, 77, 214, 120, 28, 255},
      {GameColor::kTv80sPink, 78, 255, 91, 120, 255},
      {GameColor::kTv80sRed, 79, 204, 0, 1, 255},
      {GameColor::kTv80sYellow, 80, 242, 214, 73, 255},
      {GameColor::kTv80sBlack, 81, 38, 37, 39, 255},
      {GameColor::kRainingBlue1, 82, 169, 174, 192, 255},
      {GameColor::kRainingBlue2, 83, 88, 100, 128, 255},
      {GameColor::kRainingBlue3, 84, 30, 26, 153, 255},
      {GameColor::kRainingOrange, 85, 245, 155, 20, 255},
      {GameColor::kRainingWine, 86, 153, 0, 102, 255},
      {GameColor::kRainingTurquoise, 87, 0, 222, 176, 255},
      {GameColor::kRainingGray, 88, 56, 56, 56, 255},
      {GameColor::kRainingGreen, 89, 110, 138, 5, 255},
      {GameColor::kRainingBlack, 90, 11, 11, 15, 255},
      {GameColor::kPulpWhite, 91, 248, 248, 239, 255},
      {GameColor::kPulpBlue, 92, 0, 102, 255, 255},
      {GameColor::kPulpGreen, 93, 102, 204, 0, 255},
      {GameColor::kPulpOrange, 94, 255, 153, 0, 255},
      {GameColor::kPulpPink, 95, 255, 102, 204, 255},
      {GameColor::kPulpRed, 96, 204, 0, 0, 255},
      {GameColor::kPulpYellow, 97, 255, 255, 0, 255},
      {GameColor::kPulpBlack, 98, 45, 45, 45, 255},
      {GameColor::kSunsetWine, 99, 153, 0, 102, 255},
      {GameColor::kSunsetBlue, 100, 0, 102, 255, 255},
      {GameColor::kSunsetGreen, 101, 102, 204, 0, 255},
      {GameColor::kSunsetYellow, 102, 255, 239, 4, 255},
      {GameColor::kSunsetPink, 103, 71, 48, 181, 255},
      {GameColor::kSunsetRed, 104, 204, 0, 0, 255},
      {GameColor::kSunsetTurquoise, 105, 0, 222, 176, 255},
      {GameColor::kSunsetBlack, 106, 45, 45, 45, 255},
      {GameColor::kTransparent, 107, 255, 255, 255, 0},
  };
  // The array takes its size from its rows, so this is what notices a dropped or doubled row.
  // Values run from 0 to 107, which makes 108 rows.
  ASSERT_EQ(std::size(rows), 108u);
  for (const ColorRow& row : rows) {
    // Pins the number behind each enumerator: inserting or reordering one in the enum shifts the
    // values after it and fails here.
    EXPECT_EQ(static_cast<int>(row.name), row.value);
    const ColorRGBA8 c = ColorTable::ColorRGBA(row.value);
    // The casts are required, since braces do not allow an int variable to be narrowed to a byte
    // implicitly.
    EXPECT_EQ((ColorRGBA8{static_cast<uint8_t>(row.r), static_cast<uint8_t>(row.g),
                          static_cast<uint8_t>(row.b), static_cast<uint8_t>(row.a)}),
              c)
        << "colour " << row.value;
    // The overload taking the enum has to agree with the one taking a plain index, which was just
    // checked against the row.
    EXPECT_EQ(ColorTable::ColorRGBA(row.name), c);
  }
  // Both ends of the table, 0 and 107, were looked up above, so a range check that is off by one
  // at either end would have left a line here.
  EXPECT_TRUE(CapturedLines().empty());
}

// Each channel is divided by 255, so 255 becomes 1.0, 0 stays 0.0 and 102 becomes 0.4. The divisor
// in the expected value is a float on purpose: 102 / 255 in integers would be 0.
TEST_F(ColorTableTest, FloatChannelsAreBytesOver255) {
  EXPECT_EQ(ColorTable::ColorFloat(GameColor::kTransparent),
            (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_EQ(ColorTable::ColorFloat(GameColor::kBlue),
            (engine::Color{0.0f, 102 / 255.0f, 1.0f, 1.0f}));
}

TEST_F(ColorTableTest, IndexOutsideTheTableIsRejectedWithoutReadingIt) {
  // The fallback has the same channels as the table's last entry, kTransparent, so a bad index
  // draws nothing visible instead of a wrong colour.
  const ColorRGBA8 transparent{255, 255, 255, 0};
  // 108 is the first index past the end and -1 the first before the start, the two places where a
  // wrong comparison would show.
  EXPECT_EQ(ColorTable::ColorRGBA(108), transparent);
  EXPECT_EQ(ColorTable::ColorRGBA(-1), transparent);
  // A cast can put any int into the enum, so this overload needs the range check as much as the
  // plain index does.
  EXPECT_EQ(ColorTable::ColorRGBA(static_cast<GameColor>(5000)), transparent);
  // The whole list is compared, so each bad lookup must report once, in call order, with the index
  // as it was passed.
  EXPECT_EQ(CapturedLines(), (std::vector<std::string>{
                                 "ERROR: colour index 108 is out of range (0 to 107)",
                                 "ERROR: colour index -1 is out of range (0 to 107)",
                                 "ERROR: colour index 5000 is out of range (0 to 107)",
                             }));
}

}  // namespace

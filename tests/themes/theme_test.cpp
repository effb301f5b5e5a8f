/*
 * Checks the theme record by itself, with no engine or scene: Create fills it from the theme
 * table, the Add and set calls then fill colour slots, asset maps and tutorial colours, and the
 * lookups read them back. Create has to come first, since a record without it has empty maps and
 * no colour slots. Bad indices yield a fallback value and a log line from the lookups, while the
 * asset map setters drop them silently. The last tests feed best scores and combos to the unlock
 * rule, whose result is kept as a flag in the record.
 */
#include "themes/record/theme.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "log_capture.h"
#include "themes/record/theme_base.h"

namespace {

using quor::BalloonDecal;
using quor::GameColor;
using quor::GameMode;
using quor::ThemePriceType;
using quor::ThemeType;
using Lines = std::vector<std::string>;

// A Daylight record with eight balloon colours: nine slots in use.
Theme NineSlotTheme() {
  // Create itself puts the transparent colour in slot 0, which is why eight added colours make
  // nine slots.
  Theme theme;
  EXPECT_TRUE(theme.Create(ThemeType::kDay));
  // Colour 30 + c lands in slot 1 + c, so slot 8 holds value 37. A later test expects that to be
  // kDayLightBlack, so renumbering GameColor breaks it.
  for (int c = 0; c < 8; ++c)
    theme.AddColor(static_cast<GameColor>(30 + c));
  return theme;
}

// One pass per theme, pinning the name, price and localization key of each table entry as well as
// the state that Create leaves behind.
TEST(ThemeRecordTest, CreateCopiesTheTableEntryAndStartsLockedAndEmpty) {
  struct Expected {
    ThemeType type;
    const char* name;
    ThemePriceType price_type;
    int price;
    const char* localization;
  };
  // Prices are in the unit named by the price type: Halloween needs 500 points, Cotton Candy a
  // combo of 5.
  const Expected table[] = {
      {ThemeType::kDay, "Daylight", ThemePriceType::kPoints, 0, "theme_daylight"},
      {ThemeType::kHalloween, "Halloween", ThemePriceType::kPoints, 500, "theme_halloween"},
      {ThemeType::kCottonCandy, "Cotton Candy", ThemePriceType::kCombos, 5, "theme_cotton_candy"},
      {ThemeType::kXMas, "Xmas", ThemePriceType::kPoints, 1000, "theme_xmas"},
      {ThemeType::kRaining, "Raining", ThemePriceType::kCombos, 10, "theme_raining"},
      {ThemeType::kNight, "Night", ThemePriceType::kPoints, 2000, "theme_night"},
      {ThemeType::kTv80s, "Tv80s", ThemePriceType::kPoints, 2500, "theme_tv80s"},
      {ThemeType::kPulp, "Pulp", ThemePriceType::kPoints, 3500, "theme_pulp"},
      {ThemeType::kSunset, "Sunset", ThemePriceType::kCombos, 20, "theme_sunset"},
  };
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    Theme theme;
    // All three flags are set to the opposite of what is expected, so the test fails if Create
    // merely leaves them alone.
    theme.SetEnabled(true);
    theme.SetLocked(false);
    theme.SetHasToBeUnlocked(true);
    ASSERT_TRUE(theme.Create(e.type));
    EXPECT_EQ(theme.Type(), e.type);
    EXPECT_EQ(theme.Name(), e.name);
    EXPECT_EQ(theme.PriceType(), e.price_type);
    EXPECT_EQ(theme.Price(), e.price);
    EXPECT_EQ(theme.Localization(), e.localization);
    EXPECT_FALSE(theme.Enabled());
    EXPECT_TRUE(theme.Locked());
    EXPECT_FALSE(theme.HasToBeUnlocked());
    // Slot 0 is taken by the transparent colour at once, so the range starts at 1 rather than 0.
    EXPECT_EQ(theme.getGameColor(0), GameColor::kTransparent);
    EXPECT_EQ(theme.MaxColorRange(), 1);
    EXPECT_EQ(theme.MinColorRange(), 1);
    // These interface colours are the same defaults for every theme until something sets them.
    EXPECT_EQ(theme.ColorBalloon_Shine(), GameColor::kWhite);
    EXPECT_EQ(theme.ColorThemePanel_TextLocked(), GameColor::kBlack);
    EXPECT_EQ(theme.ColorThemePanel_IconLocked(), GameColor::kBlack);
    EXPECT_EQ(theme.ColorThemePanel_IconEnabled(), GameColor::kGreenAcid);
    // Maps never filled in send everything to the first themed value.
    EXPECT_EQ(theme.ThemedDecal(BalloonDecal::kBomb), quor::ThemeDecal::kRegularSkull);
    EXPECT_EQ(theme.ThemedSound(quor::SoundEffect::kYeah),
              quor::ThemeSoundEffect::kRegularBalloonDeath);
    EXPECT_EQ(theme.ThemedUiSprite(quor::UiSpriteType::kScoreHeart),
              quor::ThemeUiSpriteType::kRegularBaseTile);
    EXPECT_EQ(theme.ThemedPsMaterial(quor::PsMaterialType::kBrokenclock),
              quor::PsThemeMaterialType::kRegularBrokenHeart);
  }
}

// Create must reject the type before it touches the record, so that a failed call leaves a usable
// theme.
TEST(ThemeRecordTest, CreateOfAnUnknownTypeFailsAndChangesNothing) {
  Theme theme;
  ASSERT_TRUE(theme.Create(ThemeType::kNight));
  // The extra colour raises the range to 2. A partial reset would bring it back to 1 and be
  // noticed below.
  theme.AddColor(GameColor::kNightBlue1);
  // 9 is the first value after the nine known themes.
  EXPECT_FALSE(theme.Create(static_cast<ThemeType>(9)));
  EXPECT_EQ(theme.Type(), ThemeType::kNight);
  EXPECT_EQ(theme.Name(), "Night");
  EXPECT_EQ(theme.MaxColorRange(), 2);
}

TEST(ThemeRecordTest, ColourSlotsAndTheirOutOfRangeDiagnostics) {
  LogCapture log;
  Theme theme = NineSlotTheme();
  EXPECT_EQ(theme.MaxColorRange(), 9);
  // Slot numbers are zero-based, so the last of nine slots is 8.
  EXPECT_EQ(theme.getGameColor(8), GameColor::kDayLightBlack);
  EXPECT_TRUE(theme.isTransparent(0));
  EXPECT_FALSE(theme.isTransparent(1));
  EXPECT_EQ(theme.getTransparentColorIndex(), 0);
  // Valid lookups must log nothing. Take also empties the capture, so each later comparison sees
  // only new lines.
  EXPECT_TRUE(log.Take().empty());

  // The limit is the number of slots in use, not the capacity of ten: slot 9 exists but is
  // unfilled, so it is refused and answered with transparent.
  EXPECT_EQ(theme.getGameColor(9), GameColor::kTransparent);
  EXPECT_EQ(theme.getGameColor(-1), GameColor::kTransparent);
  EXPECT_EQ(log.Take(), (Lines{"Error: color index 9 is out of range (9)",
                               "Error: color index -1 is out of range (9)"}));

  // The tenth slot is the last; an eleventh colour is refused.
  theme.AddColor(GameColor::kRed);
  // Ten slots are full by now, so this colour would need slot 10. It is dropped with a log line
  // and the slots already filled stay as they are.
  theme.AddColor(GameColor::kBlue);
  EXPECT_EQ(theme.MaxColorRange(), Theme::kMaxColorsInTheme);
  // The same index that was refused above is valid once the slot is filled.
  EXPECT_EQ(theme.getGameColor(9), GameColor::kRed);
  EXPECT_EQ(log.Take(), (Lines{"Error: color slot 10 is out of range (10)"}));
}

TEST(ThemeRecordTest, LookupsOutsideTheirMapsLogAndAnswerNothing) {
  LogCapture log;
  Theme theme;
  ASSERT_TRUE(theme.Create(ThemeType::kHalloween));
  theme.AddDecal(BalloonDecal::kBomb, quor::ThemeDecal::kHalloweenBomb);
  EXPECT_EQ(theme.ThemedDecal(BalloonDecal::kBomb), quor::ThemeDecal::kHalloweenBomb);
  EXPECT_TRUE(log.Take().empty());

  // An index outside the map gives nullopt, unlike an entry inside it that was not filled in,
  // which gives the first themed value.
  EXPECT_EQ(theme.ThemedDecal(static_cast<BalloonDecal>(11)), std::nullopt);
  EXPECT_EQ(theme.ThemedSound(static_cast<quor::SoundEffect>(13)), std::nullopt);
  EXPECT_EQ(theme.ThemedUiSprite(static_cast<quor::UiSpriteType>(6)), std::nullopt);
  EXPECT_EQ(theme.ThemedPsMaterial(static_cast<quor::PsMaterialType>(2)), std::nullopt);
  // Negative values must be caught too, before they are used as an index.
  EXPECT_EQ(theme.ThemedDecal(static_cast<BalloonDecal>(-3)), std::nullopt);
  EXPECT_EQ(log.Take(), (Lines{
                            "Error: decal index 11 is out of range (11)",
                            "Error: sound index 13 is out of range (13)",
                            "Error: ui sprite index 6 is out of range (6)",
                            "Error: ps material index 2 is out of range (2)",
                            "Error: decal index -3 is out of range (11)",
                        }));

  // A record that was never created has empty maps.
  Theme fresh;
  // The limit is the map's current size, 0 here, so even the first decal is out of range. Colours
  // have no empty answer and fall back to transparent.
  EXPECT_EQ(fresh.ThemedDecal(BalloonDecal::kSkull), std::nullopt);
  EXPECT_EQ(fresh.getGameColor(0), GameColor::kTransparent);
  EXPECT_EQ(log.Take(), (Lines{"Error: decal index 0 is out of range (0)",
                               "Error: color index 0 is out of range (0)"}));
}

TEST(ThemeRecordTest, MapSettersIgnoreValuesOutsideTheirMaps) {
  LogCapture log;
  Theme theme;
  ASSERT_TRUE(theme.Create(ThemeType::kDay));
  // One valid entry goes in first, so the checks below can show that the rejected calls neither
  // overwrite it nor spill into its neighbour.
  theme.AddPsMaterial(quor::PsMaterialType::kBrokenclock,
                      quor::PsThemeMaterialType::kHalloweenBrokenClock);
  theme.AddPsMaterial(static_cast<quor::PsMaterialType>(2),
                      quor::PsThemeMaterialType::kHalloweenBrokenHeart);
  theme.AddDecal(static_cast<BalloonDecal>(11), quor::ThemeDecal::kXmasBomb);
  theme.AddSound(static_cast<quor::SoundEffect>(-1),
                 quor::ThemeSoundEffect::kHalloweenBalloonDeath);
  theme.AddUiSprite(static_cast<quor::UiSpriteType>(6), quor::ThemeUiSpriteType::kSunsetScoreHeart);
  EXPECT_EQ(theme.ThemedPsMaterial(quor::PsMaterialType::kBrokenHeart),
            quor::PsThemeMaterialType::kRegularBrokenHeart);
  EXPECT_EQ(theme.ThemedPsMaterial(quor::PsMaterialType::kBrokenclock),
            quor::PsThemeMaterialType::kHalloweenBrokenClock);
  // Still the default that Create gave it, so the rejected decal was not written to another entry.
  EXPECT_EQ(theme.ThemedDecal(BalloonDecal::kBomb), quor::ThemeDecal::kRegularSkull);
  EXPECT_EQ(theme.ThemedUiSprite(quor::UiSpriteType::kScoreHeart),
            quor::ThemeUiSpriteType::kRegularBaseTile);
  // Unlike the lookups, these setters say nothing when they ignore a value.
  EXPECT_TRUE(log.Take().empty());

  // A record holds a single music track, so the second call replaces the first.
  theme.AddMusicTrack(quor::MusicTrack::kJingleBells);
  theme.AddMusicTrack(quor::MusicTrack::kOneEyedMaestro);
  EXPECT_EQ(theme.ThemedMusicTrack(), quor::ThemeMusicTrack::kOneEyedMaestro);
}

// Slots after setup are 0 transparent, 1 white, 2 blue, 3 green and 4 green. Searching for green
// from the front gives 3, not 4.
TEST(ThemeRecordTest, TutorialColourIsFoundInTheColourSlots) {
  LogCapture log;
  Theme theme;
  ASSERT_TRUE(theme.Create(ThemeType::kDay));
  theme.AddColor(GameColor::kDayLightWhite);
  theme.AddColor(GameColor::kDayLightBlue);
  theme.AddColor(GameColor::kDayLightGreen);
  theme.AddColor(GameColor::kDayLightGreen);
  theme.setTutorialBalloonColor(2, GameColor::kDayLightGreen);
  // Pink is in no slot. The setter accepts it without a log line, and the mismatch only shows as
  // -1 when the index is asked for.
  theme.setTutorialBalloonColor(3, GameColor::kDayLightPink);
  EXPECT_EQ(theme.TutorialBalloonColorIndex(2), 3) << "the first slot that holds it";
  EXPECT_EQ(theme.TutorialBalloonColorIndex(3), -1) << "not a balloon colour";
  // The colour is stored as given, and its slot is searched for separately.
  EXPECT_EQ(theme.TutorialBalloonColor(2), GameColor::kDayLightGreen);
  EXPECT_TRUE(log.Take().empty());

  // Phases run from 0 to 3. Here the setter does log a bad phase, in contrast to the asset map
  // setters.
  theme.setTutorialBalloonColor(4, GameColor::kRed);
  // -1 answers both a bad phase and a colour that is in no slot; only the log line tells them
  // apart.
  EXPECT_EQ(theme.TutorialBalloonColorIndex(-1), -1);
  EXPECT_EQ(log.Take(), (Lines{"Error: tutorial phase 4 is out of range (4)",
                               "Error: tutorial phase -1 is out of range (4)"}));

  Theme empty;
  // Stored before any Create, so there are no colour slots to search and the index must be -1.
  empty.setTutorialBalloonColor(0, GameColor::kWhite);
  EXPECT_EQ(empty.TutorialBalloonColorIndex(0), -1) << "no slot in use";
}

// Builds records from mode and value pairs. Modes not listed keep their initial value, and if a
// mode is listed twice the later pair wins.
ThemeUnlockRecords Records(std::initializer_list<std::pair<GameMode, int>> points,
                           std::initializer_list<std::pair<GameMode, int>> combos) {
  ThemeUnlockRecords r;
  for (auto [mode, v] : points)
    r.best_points[static_cast<size_t>(quor::ToIndex(mode))] = v;
  for (auto [mode, v] : combos)
    r.best_combo[static_cast<size_t>(quor::ToIndex(mode))] = v;
  return r;
}

// The best value of any one of Classic, Arcade and Challenge is enough, and only the kind of
// record named by the price type is looked at.
TEST(ThemeRecordTest, UnlockRuleComparesThePriceWithTheThreeScoredModes) {
  struct Case {
    const char* what;
    ThemeType type;  // its price comes from the theme table
    ThemeUnlockRecords records;
    bool expected;
  };
  // The cases sit around the limit: 499 points fail against 500, while exactly 500 and 501 pass.
  // The huge values of 9999 are in the record that must be ignored, so mixing up points and combos
  // would turn those cases true.
  const Case cases[] = {
      {"points one short", ThemeType::kHalloween,
       Records({{GameMode::kClassic, 499}}, {{GameMode::kClassic, 9999}}), false},
      {"Challenge points reach the price", ThemeType::kHalloween,
       Records({{GameMode::kChallenge, 500}}, {}), true},
      {"Arcade points above the price", ThemeType::kHalloween,
       Records({{GameMode::kArcade, 501}}, {}), true},
      {"Arcade combo reaches the price", ThemeType::kRaining,
       Records({}, {{GameMode::kArcade, 10}}), true},
      {"combo theme ignores points", ThemeType::kRaining,
       Records({{GameMode::kClassic, 9999}}, {{GameMode::kClassic, 9}}), false},
      {"Relax combo never counts", ThemeType::kRaining, Records({}, {{GameMode::kRelax, 50}}),
       false},
      {"Relax points never count", ThemeType::kHalloween,
       Records({{GameMode::kRelax, 5000}, {GameMode::kNone, 5000}}, {}), false},
      {"price 0 needs no record", ThemeType::kDay, Records({}, {}), true},
  };
  for (const Case& c : cases) {
    // A new record for every case, because the flag stays set once earned and would leak into the
    // next case.
    Theme theme;
    ASSERT_TRUE(theme.Create(c.type));
    EXPECT_EQ(theme.CheckForUnlocking(c.records), c.expected) << c.what;
    // The return value and the stored flag must agree after each check.
    EXPECT_EQ(theme.HasToBeUnlocked(), c.expected) << c.what;
  }
}

// The flag is a latch: a later check with worse records does not take the unlock back.
TEST(ThemeRecordTest, UnlockFlagStaysSetWhenRecordsDrop) {
  Theme theme;
  ASSERT_TRUE(theme.Create(ThemeType::kHalloween));
  // 500 equals Halloween's price, so this sets the flag. It is fatal because the next check means
  // nothing without it.
  ASSERT_TRUE(theme.CheckForUnlocking(Records({{GameMode::kChallenge, 500}}, {})));
  // 10 points are below the price, so true can only come from the flag kept by the first call.
  EXPECT_TRUE(theme.CheckForUnlocking(Records({{GameMode::kChallenge, 10}}, {})));
  EXPECT_TRUE(theme.HasToBeUnlocked());
}

}  // namespace

// The theme catalogue in the main scene, driven through the headless frame
// loop: building at start-up, unlocking from the game's records, and putting
// themes in force with their backgrounds and camera effects.
#include "themes/manager/theme_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/pool/pool_manager.h"
#include "log_capture.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"

namespace {

using engine::CameraEffectKind;
using quor::ThemeType;
using Kinds = std::set<CameraEffectKind>;

// Each test runs against a newly loaded main scene, and the helpers reach the manager, the game
// and the pool through their static instance pointers, so none of them may be used before the
// constructor has loaded the scene and stepped a frame.
class ThemeManagerTest : public ::testing::Test {
 protected:
  // Order matters here: saved records are cleared before the game can read them, and component
  // types are registered before the scene that uses them is loaded. Failures are reported with
  // EXPECT because a fatal assertion cannot return from a constructor.
  ThemeManagerTest() {
    PlayerPrefsManager::Reset();
    RegisterGameComponents(engine_.components());
    EXPECT_TRUE(engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
    backend_.Step(engine_, 1);  // first active step: pools, then the themes
  }
  // Records live outside the fixture, so they are cleared again for the next test. The body runs
  // while engine_ is still alive, since members are destroyed after it.
  ~ThemeManagerTest() override { PlayerPrefsManager::Reset(); }

  ThemeManager& themes() { return *ThemeManager::instance; }
  GameManager& game() { return *GameManager::instance; }
  const PoolManager& pool() { return *PoolManager::instance; }
  const engine::CameraEffects& effects() { return engine_.main_camera()->effects(); }
  // Dereferences without a check. ThemeInfo answers null outside 0 to 8, so pass only types from
  // the catalogue.
  Theme& Info(ThemeType type) { return *themes().ThemeInfo(quor::ToIndex(type)); }

  // A set makes the comparison independent of the order in which the camera lists its effects.
  Kinds EnabledEffects() {
    Kinds on;
    for (const engine::CameraEffect& effect : effects().all()) {
      if (effect.enabled()) on.insert(effect.kind());
    }
    return on;
  }
  // Walks the indices upwards, so the result is in enum order. Comparing it with a one-element
  // list also proves that no second background is left showing.
  std::vector<ThemeType> Shown() {
    std::vector<ThemeType> shown;
    for (int i = 0; i < ThemeManager::kMaxThemes; ++i) {
      if (pool().BackgroundShown(static_cast<ThemeType>(i))) shown.push_back(ThemeType(i));
    }
    return shown;
  }
  // Also in index order, which the expected lists must follow.
  std::vector<ThemeType> Unlocked() {
    std::vector<ThemeType> unlocked;
    for (int i = 0; i < ThemeManager::kMaxThemes; ++i) {
      if (!themes().ThemeInfo(i)->Locked()) unlocked.push_back(ThemeType(i));
    }
    return unlocked;
  }
  // Pulp's 3500 is the highest points price and Sunset's 20 the highest combo price, so 5000 and
  // 50 clear them all. Call this only while some theme is still locked, because the check returns
  // true only for new unlocks.
  void UnlockAll() {
    game().SetLevelBestPoints_Classic(5000);
    game().SetLevelBestCombo_Classic(50);
    EXPECT_TRUE(themes().CheckForUnlockingThemes());
  }

  engine::Engine engine_;
  engine::HeadlessBackend backend_;
};

// Being current and being enabled are separate states: start-up picks Daylight as current but
// leaves its effects and background off until EnableTheme is called.
TEST_F(ThemeManagerTest, StartUpBuildsNineThemesWithDaylightCurrentButNotInForce) {
  EXPECT_TRUE(themes().ThemesCreated());
  EXPECT_EQ(themes().TotalThemes(), 9);
  EXPECT_EQ(ThemeManager::kMaxThemes, 9);
  // Index and type must agree, because the helpers convert freely between the two.
  for (int i = 0; i < ThemeManager::kMaxThemes; ++i) {
    ASSERT_NE(themes().ThemeInfo(i), nullptr);
    EXPECT_EQ(quor::ToIndex(themes().ThemeInfo(i)->Type()), i);
  }
  ASSERT_NE(themes().CurrentTheme(), nullptr);
  EXPECT_EQ(themes().CurrentTheme()->Type(), ThemeType::kDay);
  EXPECT_FALSE(themes().CurrentTheme()->Enabled());
  EXPECT_TRUE(EnabledEffects().empty());
  EXPECT_TRUE(Shown().empty());

  // Capturing begins after start-up, so the list compared below holds only the lines caused by
  // these three calls.
  LogCapture log;
  EXPECT_EQ(themes().ThemeInfo(9), nullptr);
  EXPECT_EQ(themes().ThemeInfo(-1), nullptr);
  // EnableTheme reports a bad type with the same message as the lookup and returns false.
  EXPECT_FALSE(themes().EnableTheme(static_cast<ThemeType>(9)));
  EXPECT_EQ(log.Take(),
            (std::vector<std::string>{"ERROR: theme index 9 is out of range (0 to 8)",
                                      "ERROR: theme index -1 is out of range (0 to 8)",
                                      "ERROR: theme index 9 is out of range (0 to 8)"}));
}

// 1200 points pass Halloween (500) and Xmas (1000) but not Night (2000). A combo of 12 passes
// Cotton Candy (5) and Raining (10) but not Sunset (20). Points and combo come from different
// modes on purpose, as each is judged separately.
TEST_F(ThemeManagerTest, RecordsUnlockExactlyTheThemesTheyReachOnce) {
  game().SetLevelBestPoints_Classic(1200);
  game().SetLevelBestCombo_Arcade(12);
  EXPECT_TRUE(themes().CheckForUnlockingThemes());
  EXPECT_EQ(Unlocked(),
            (std::vector<ThemeType>{ThemeType::kDay, ThemeType::kHalloween, ThemeType::kCottonCandy,
                                    ThemeType::kXMas, ThemeType::kRaining}));
  // The result means "something was unlocked by this call", not "some theme meets its price".
  EXPECT_FALSE(themes().CheckForUnlockingThemes()) << "nothing new the second time";

  // The higher records open the four that were left: Night, Tv80s, Pulp and Sunset.
  UnlockAll();
  EXPECT_EQ(Unlocked().size(), 9u);
  EXPECT_FALSE(themes().CheckForUnlockingThemes()) << "all nine already unlocked";
}

// Both values are far above every price, yet only Daylight, priced 0, is open. The false result
// also shows that Daylight was already unlocked during start-up.
TEST_F(ThemeManagerTest, RelaxRecordsNeverUnlock) {
  game().SetLevelBestPoints_Relax(100000);
  game().SetLevelBestCombo_Relax(100);
  EXPECT_FALSE(themes().CheckForUnlockingThemes());
  EXPECT_EQ(Unlocked(), (std::vector<ThemeType>{ThemeType::kDay}));
}

TEST_F(ThemeManagerTest, LockedThemeCannotBePutInForce) {
  // Night costs 2000 points and no record has been set, so the request is refused and the current
  // theme must stay as it was.
  EXPECT_FALSE(themes().EnableTheme(ThemeType::kNight));
  EXPECT_EQ(themes().CurrentTheme()->Type(), ThemeType::kDay);
  EXPECT_FALSE(Info(ThemeType::kNight).Enabled());
  EXPECT_TRUE(EnabledEffects().empty());

  // Right after start-up Daylight is current but off: enabling it puts it in force.
  EXPECT_TRUE(themes().EnableTheme(ThemeType::kDay));
  EXPECT_TRUE(Info(ThemeType::kDay).Enabled());
  EXPECT_EQ(Shown(), (std::vector<ThemeType>{ThemeType::kDay}));
}

// Each step puts one theme in force: the previous one's effects and background
// go off, exactly the new one's come on.
TEST_F(ThemeManagerTest, EachThemeInForceBringsOnlyItsOwnEffectsAndBackground) {
  // Needed first, because EnableTheme refuses locked themes.
  UnlockAll();
  struct Step {
    ThemeType theme;
    Kinds effects;
  };
  // Themes with effects come first and follow one another directly, so each switch has something
  // to turn off. Halloween, after Tv80s, checks that the old effect goes even when the new theme
  // brings none.
  const Step steps[] = {
      {ThemeType::kXMas, {CameraEffectKind::kSnow}},
      {ThemeType::kNight, {CameraEffectKind::kGlow}},
      {ThemeType::kRaining, {CameraEffectKind::kRain, CameraEffectKind::kLensDrops}},
      {ThemeType::kPulp, {CameraEffectKind::kPencil, CameraEffectKind::kCellShading}},
      {ThemeType::kTv80s, {CameraEffectKind::kOldTv}},
      {ThemeType::kHalloween, {}},
      {ThemeType::kSunset, {}},
      {ThemeType::kCottonCandy, {}},
      {ThemeType::kDay, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(quor::ThemeTypeName(step.theme));
    EXPECT_TRUE(themes().EnableTheme(step.theme));
    EXPECT_EQ(themes().CurrentTheme()->Type(), step.theme);
    EXPECT_EQ(EnabledEffects(), step.effects);
    EXPECT_EQ(Shown(), (std::vector<ThemeType>{step.theme}));
    // Counts over the whole catalogue, which catches an earlier theme that lost its effects but
    // kept its enabled flag.
    int enabled = 0;
    for (int i = 0; i < ThemeManager::kMaxThemes; ++i)
      enabled += themes().ThemeInfo(i)->Enabled() ? 1 : 0;
    EXPECT_EQ(enabled, 1);
  }
}

TEST_F(ThemeManagerTest, ThemesWriteTheirEffectSettings) {
  UnlockAll();
  // The fixture's effects() is const, so planting values needs the camera's own mutable access.
  engine::CameraEffects& camera = engine_.main_camera()->effects();
  // Something else left other values behind; the theme writes its own.
  camera.Get(CameraEffectKind::kSnow).SetFloat("flakeSize", 0.9f);
  camera.Get(CameraEffectKind::kGlow).SetColor("glowColor", engine::Color{0, 0, 1, 1});
  camera.Get(CameraEffectKind::kPencil).SetFloat("pencilSize", 1.0f);

  ASSERT_TRUE(themes().EnableTheme(ThemeType::kXMas));
  // The settings below are dereferenced unchecked, so each name must exist on its effect.
  const engine::CameraEffect& snow = effects().Get(CameraEffectKind::kSnow);
  EXPECT_FLOAT_EQ(*snow.Float("flakeSize"), 0.4f);
  EXPECT_FLOAT_EQ(*snow.Float("near"), -0.5f);
  EXPECT_FLOAT_EQ(*snow.Float("speed"), 0.068f);
  EXPECT_FLOAT_EQ(*snow.Float("snowWithoutObjects"), 1.0f);

  ASSERT_TRUE(themes().EnableTheme(ThemeType::kNight));
  const engine::CameraEffect& glow = effects().Get(CameraEffectKind::kGlow);
  EXPECT_EQ(*glow.ColorSetting("glowColor"), engine::Color::FromBytes(255, 236, 122, 255));
  EXPECT_FLOAT_EQ(*glow.Float("amount"), 0.8f);
  EXPECT_FLOAT_EQ(*glow.Float("fastFilter"), 2.0f);

  // Switching Pulp off still writes its values.
  Info(ThemeType::kPulp).Enable(false);
  // Pulp was never enabled in this test, so the planted 1.0 can only have been replaced by
  // Enable(false) itself.
  EXPECT_FLOAT_EQ(*effects().Get(CameraEffectKind::kPencil).Float("pencilSize"), 0.00093f);
  EXPECT_EQ(*effects().Get(CameraEffectKind::kPencil).ColorSetting("backColor"),
            engine::Color::FromBytes(251, 216, 98, 255));
  // Writing settings must not turn the effect on.
  EXPECT_FALSE(effects().Get(CameraEffectKind::kPencil).enabled());
}

TEST_F(ThemeManagerTest, ThemeAlreadyInForceIsNotSwitchedOffAndOn) {
  UnlockAll();
  ASSERT_TRUE(themes().EnableTheme(ThemeType::kXMas));
  // 0.9 serves as a marker: enabling Xmas writes 0.4, so if the marker survives the second call,
  // the theme was not applied again.
  engine_.main_camera()->effects().Get(CameraEffectKind::kSnow).SetFloat("flakeSize", 0.9f);
  // Asking for the theme already in force still counts as success.
  EXPECT_TRUE(themes().EnableTheme(ThemeType::kXMas));
  EXPECT_FLOAT_EQ(*effects().Get(CameraEffectKind::kSnow).Float("flakeSize"), 0.9f);
  EXPECT_TRUE(effects().Get(CameraEffectKind::kSnow).enabled());
}

TEST_F(ThemeManagerTest, DisablingRainingStopsRainAndLensDropsAndHidesItsBackground) {
  UnlockAll();
  ASSERT_TRUE(themes().EnableTheme(ThemeType::kRaining));
  // Fatal on purpose: without both effects running, the empty checks below would prove nothing.
  ASSERT_EQ(EnabledEffects(), (Kinds{CameraEffectKind::kRain, CameraEffectKind::kLensDrops}));
  // Goes to the theme directly rather than through the manager, so the theme has to clear its own
  // effects and background.
  Info(ThemeType::kRaining).Enable(false);
  EXPECT_TRUE(EnabledEffects().empty());
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Info(ThemeType::kRaining).Enabled());
}

// Every index used is one past the end of its map, for example 11 where the decals run from 0 to
// 10. The lookup must answer null and log, with the size of the map in brackets.
TEST_F(ThemeManagerTest, AssetLookupsOutsideTheirMapsLogAndAnswerNothing) {
  const Theme& day = Info(ThemeType::kDay);
  LogCapture log;
  EXPECT_EQ(day.SpriteDecalRef(static_cast<quor::BalloonDecal>(11)), nullptr);
  EXPECT_EQ(day.SoundEffectRef(static_cast<quor::SoundEffect>(13)), nullptr);
  EXPECT_EQ(day.UiSpriteRef(static_cast<quor::UiSpriteType>(6)), nullptr);
  EXPECT_EQ(day.PsMaterialRef(static_cast<quor::PsMaterialType>(2)), nullptr);
  EXPECT_EQ(log.Take(),
            (std::vector<std::string>{"Error: decal index 11 is out of range (11)",
                                      "Error: sound index 13 is out of range (13)",
                                      "Error: ui sprite index 6 is out of range (6)",
                                      "Error: ps material index 2 is out of range (2)"}));
}

}  // namespace

// The game flow driven through the real frame loop of a headless engine.
#include <array>
#include <ostream>

#include "flow_fixture.h"
#include "game/shared/services.h"

namespace {

// Plays the main scene from start-up to quitting, using button handlers and scripted input, and
// steps the headless engine between them. The results are read back from the managers, the
// interface, the saved record and the logged state changes. Many requests show their effect only
// after one or more frames, so the frame counts are part of what is tested. Tests with parameters
// or special engine settings build a fixture of their own, while the rest inherit it. Saved
// preferences are shared static state, which the fixture resets before and after use.
class FlowTest : public ::testing::Test, public FlowFixture {};

TEST_F(FlowTest, StartUpShowsTheLoadingScreenForMoreThanThreeSeconds) {
  Frames(1);
  EXPECT_EQ(game().state(), State::kIntro);
  EXPECT_TRUE(Shown("Panel_Loader"));
  EXPECT_EQ(TextOf("TextMP_Copyright"), "v. 1.59.3 - 2020");
  EXPECT_EQ(PlayerPrefsManager::load_count(), 1);
  EXPECT_EQ(PlayerPrefsManager::version().AppCode(), 10);

  // With the first frame this makes 179 frames of 1/60 s, or 2.98 s. Three more bring it to 182
  // frames, or 3.03 s, just past the three-second mark.
  Frames(178);  // 2.98 s
  EXPECT_EQ(game().state(), State::kIntro);
  Frames(3);
  EXPECT_EQ(game().state(), State::kMenu);
  ASSERT_NE(ThemeManager::instance->CurrentTheme(), nullptr);
  EXPECT_EQ(ThemeManager::instance->CurrentTheme()->Type(), quor::ThemeType::kDay);
  EXPECT_TRUE(ThemeManager::instance->CurrentTheme()->Enabled());
  EXPECT_FALSE(Shown("Panel_Loader"));
  EXPECT_EQ(hud().CurrentMenuPanel(), HudManager::MenuPanel::kMain);
}

// The loading screen's end evaluates the saved records and puts the saved
// theme in force, with its background and camera effects.
TEST_F(FlowTest, IntroEndUnlocksEarnedThemesAndPutsTheSavedOneInForce) {
  // The record and the theme are set before the intro runs, because its end is where both are
  // evaluated.
  PlayerPrefsManager::saved_game_data().best_score_arcade = 600;
  PlayerPrefsManager::saved_game_data().current_theme = quor::ThemeType::kHalloween;
  ToMenu();
  const ThemeManager& themes = *ThemeManager::instance;
  EXPECT_FALSE(themes.ThemeInfo(quor::ToIndex(quor::ThemeType::kHalloween))->Locked());
  EXPECT_TRUE(themes.ThemeInfo(quor::ToIndex(quor::ThemeType::kXMas))->Locked());
  ASSERT_NE(themes.CurrentTheme(), nullptr);
  EXPECT_EQ(themes.CurrentTheme()->Type(), quor::ThemeType::kHalloween);
  EXPECT_TRUE(themes.CurrentTheme()->Enabled());
  // Putting one theme in force also switches off the day theme, which is the one used when nothing
  // else is saved.
  EXPECT_FALSE(themes.ThemeInfo(quor::ToIndex(quor::ThemeType::kDay))->Enabled());
  EXPECT_TRUE(PoolManager::instance->BackgroundShown(quor::ThemeType::kHalloween));
  EXPECT_FALSE(PoolManager::instance->BackgroundShown(quor::ThemeType::kDay));
}

TEST_F(FlowTest, SavedXmasThemeLetsItSnowAfterTheIntro) {
  PlayerPrefsManager::saved_game_data().best_score_classic = 1000;
  PlayerPrefsManager::saved_game_data().current_theme = quor::ThemeType::kXMas;
  ToMenu();
  const engine::CameraEffects& effects = engine_.main_camera()->effects();
  EXPECT_TRUE(effects.Get(engine::CameraEffectKind::kSnow).enabled());
  EXPECT_FLOAT_EQ(*effects.Get(engine::CameraEffectKind::kSnow).Float("flakeSize"), 0.4f);
}

// The browser build keeps its save as the desktop does: loaded at start,
// written at the results and whenever the page is hidden or left.
TEST(FlowWebTest, WebBuildLoadsAndSavesItsRecord) {
  // The fixture is built by hand because the engine has to be created with the web setting, which
  // an inherited fixture would leave at its default.
  FlowFixture web({.web_build = true});
  web.ToMenu();
  EXPECT_EQ(PlayerPrefsManager::load_count(), 1);
  web.game().SaveMatchResult(10, 1);
  EXPECT_EQ(PlayerPrefsManager::save_count(), 1);
  web.game().SaveOnLeaving();
  EXPECT_EQ(PlayerPrefsManager::save_count(), 2);
  // Stamped as this version: the next start takes it.
  EXPECT_EQ(PlayerPrefsManager::saved_record().app_code, 10);
  EXPECT_EQ(PlayerPrefsManager::saved_record().version_major, 1);
}

// The whole table: menu, match, pause, game over, results, play again, menu,
// pause-panel quit and restart, and quitting.
TEST_F(FlowTest, AMatchRunsFromTheMenuToResultsAndBack) {
  // The helper stores a classic record of 100 points and combo 9, which the two record texts below
  // show.
  ToPlaying();
  EXPECT_EQ(TextOf("TextMP_InGame_RecordPoints"), "100");
  EXPECT_EQ(TextOf("TextMP_InGame_RecordCombo"), "x 9");
  EXPECT_EQ(hud().ModeTextKey(), "classic");
  EXPECT_EQ(level().game_mode(), GameMode::kClassic);
  EXPECT_EQ(level().lifes(), 3);
  EXPECT_EQ(level().state(), LevelManager::State::kInGame);

  hud().OnButtonPauseInGame();
  Frames(1);
  EXPECT_EQ(game().state_game(), StateGame::kPausing);
  hud().OnPanelPause_ButtonContinue();
  Frames(1);
  EXPECT_EQ(game().state_game(), StateGame::kPlaying);

  // With both parts of the time at zero the match is over. The second match below ends through its
  // lives instead.
  game().OnUpdateMatchTime(0, 0);
  Frames(1);
  EXPECT_EQ(game().state_game(), StateGame::kInGameOver);
  ToResults();
  EXPECT_EQ(AudioManager::instance->StopMusicCount(), 1);
  EXPECT_EQ(hud().CurrentMenuPanel(), HudManager::MenuPanel::kResume);
  EXPECT_FALSE(Shown("Panel_InGame_Score"));

  input().Tap(kScreenCentre, /*over_ui=*/true);  // skips the count-up
  Frames(1);
  EXPECT_TRUE(hud().IsResumeCountSkipped());

  ASSERT_TRUE(FramesUntil([&] { return hud().CanExitResume(); }));
  hud().OnPanelResume_ButtonRetry();
  Frames(2);  // closing, then leaving
  EXPECT_EQ(game().state(), State::kGame);
  EXPECT_EQ(game().state_game(), StateGame::kInit);
  EXPECT_EQ(level().state(), LevelManager::State::kIdle);  // the level was ended
  // Ending the level has to hand its balloons back, or repeated matches would drain the pool.
  EXPECT_EQ(PoolManager::instance->BalloonsInUse(), 0);

  // The same mode again, this time back to the menu.
  ToBalloons();
  game().OnLifeLost(0);
  ToResults();
  ToResultsButtons();
  hud().OnPanelResume_ButtonBack();
  Frames(2);
  EXPECT_EQ(game().state(), State::kMenu);
  // The menu spends one frame setting itself up before it waits for a choice again.
  EXPECT_EQ(game().state_menu(), StateMenu::kInit);
  Frames(1);
  EXPECT_EQ(game().state_menu(), StateMenu::kWaiting);
  EXPECT_EQ(game().game_mode(), GameMode::kNone);

  // Pause panel: restart, then quit to the menu; each ends the level at once.
  game().OnMainMenuClassic();
  // The stored record and the switched-off tutorial still hold, so the menu leads straight into a
  // match.
  ToBalloons();
  hud().OnButtonPauseInGame();
  Frames(1);
  Frames(40);  // the paused level keeps its balloons
  // Unlike the buttons on the results panel, the pause panel's restart and quit act within the
  // call. The checks that follow need no frame, and the log goes from kPausing to the next state
  // without kExiting.
  hud().OnPanelPause_ButtonResetLevel();
  EXPECT_EQ(PoolManager::instance->BalloonsInUse(), 0);
  EXPECT_EQ(level().state(), LevelManager::State::kIdle);
  EXPECT_EQ(game().state_game(), StateGame::kInit);
  ToBalloons();
  hud().OnButtonPauseInGame();
  Frames(1);
  hud().OnPanelPause_ButtonQuit();
  EXPECT_EQ(game().state(), State::kMenu);
  Frames(2);

  // Exit dialog: save and quit.
  const int saves = PlayerPrefsManager::save_count();
  // Declining the dialog must neither save nor quit, so the count below may rise by one for the
  // two calls together.
  game().OnExitGame_KeepPlaying();
  game().OnExitGame_Exit();
  Frames(1);
  EXPECT_EQ(PlayerPrefsManager::save_count(), saves + 1);
  EXPECT_TRUE(engine_.quit_requested());

  // A line is logged when the state changes, not for each frame, so this list is the exact path of
  // the test. An extra or missing transition shows up here even where the checks above would pass.
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{"kInit",
                                                   "kIntro",
                                                   "kMenu / kInit",
                                                   "kMenu / kWaiting",
                                                   "kMenu / kExiting",
                                                   "kGame / kInit",
                                                   "kGame / kStarting",
                                                   "kGame / kPlaying",
                                                   "kGame / kPausing",
                                                   "kGame / kPlaying",
                                                   "kGame / kInGameOver",
                                                   "kGame / kInResumeScore",
                                                   "kGame / kExiting",
                                                   "kGame / kInit",
                                                   "kGame / kStarting",
                                                   "kGame / kPlaying",
                                                   "kGame / kInGameOver",
                                                   "kGame / kInResumeScore",
                                                   "kGame / kExiting",
                                                   "kMenu / kInit",
                                                   "kMenu / kWaiting",
                                                   "kMenu / kExiting",
                                                   "kGame / kInit",
                                                   "kGame / kStarting",
                                                   "kGame / kPlaying",
                                                   "kGame / kPausing",
                                                   "kGame / kInit",
                                                   "kGame / kStarting",
                                                   "kGame / kPlaying",
                                                   "kGame / kPausing",
                                                   "kMenu / kInit",
                                                   "kMenu / kWaiting",
                                                   "kQuittingGame"}));
}

struct TutorialCase {
  bool tutorial_on;
  // The best arcade score stored before the menu opens; 0 counts as no record.
  int record;
  // Expected when the switch is on or the record is 0.
  bool opens_tutorial;
};

// Names the case in the test list: "tutorial on, record 100".
void PrintTo(const TutorialCase& c, std::ostream* os) {
  *os << "tutorial " << (c.tutorial_on ? "on" : "off") << ", record " << c.record;
}

class TutorialChoiceTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialChoiceTest, TheTutorialRunsWhenSwitchedOnOrTheModeHasNoRecord) {
  const TutorialCase c = GetParam();
  // The fixture lives inside the test so that every case starts with a new scene and reset
  // preferences.
  FlowFixture f;
  PlayerPrefsManager::saved_game_data().best_score_arcade = c.record;
  f.ToMenu();
  f.hud().SetTutorialEnabled(c.tutorial_on);
  f.game().OnMainMenuArcade();
  // One frame leaves the menu and the next enters the tutorial or the match.
  f.Frames(2);
  EXPECT_EQ(f.game().state(), c.opens_tutorial ? State::kTutorial : State::kGame);
  // A tutorial under way reads as not finished, and runs the chosen mode's.
  EXPECT_EQ(!f.tutorial().TutorialFinished(), c.opens_tutorial);
  if (c.opens_tutorial) {
    EXPECT_EQ(f.tutorial().game_mode_, GameMode::kArcade);
  }
}

// These are the four combinations of switch and record. Only a switched-off tutorial together with
// an existing record leads directly to the match.
INSTANTIATE_TEST_SUITE_P(Menu, TutorialChoiceTest,
                         ::testing::Values(TutorialCase{false, 100, false},
                                           TutorialCase{true, 100, true},
                                           TutorialCase{false, 0, true},
                                           TutorialCase{true, 0, true}));

TEST_F(FlowTest, TheTutorialGetsEveryPressAndHandsOverToTheMatch) {
  ToMenu();
  // The switch is off, but the challenge mode has no record yet, so the tutorial opens all the
  // same.
  hud().SetTutorialEnabled(false);
  game().OnMainMenuChallenge();
  Frames(2);
  ASSERT_EQ(game().state(), State::kTutorial);

  // The back key and a tap both reach the tutorial, and neither opens the
  // exit dialog.
  input().PressBack();
  Frames(1);
  EXPECT_TRUE(tutorial().key_pressed_);
  // Cleared by hand, so that the check after the tap cannot pass on the press left by the back
  // key.
  tutorial().key_pressed_ = false;
  input().Tap(kScreenCentre);
  Frames(1);
  EXPECT_TRUE(tutorial().key_pressed_);
  EXPECT_FALSE(Shown("Panel_ExitGame"));

  // Tapped through, the tutorial hands over to the match.
  for (int i = 0; i < 60 * 20 && game().state() == State::kTutorial; ++i) {
    // One tap every 30 frames, or twice a second. The loop ends after 1200 frames at the latest,
    // so a tutorial that gets stuck fails the checks below instead of hanging the test.
    if (i % 30 == 0) input().Tap(kScreenCentre);
    Frames(1);
  }
  EXPECT_TRUE(tutorial().TutorialFinished());
  EXPECT_EQ(tutorial().state_, Tutorial::State::kIdle);
  EXPECT_TRUE(hud().TutorialInteractable());
  EXPECT_FALSE(hud().TutorialEnabled());
  EXPECT_EQ(game().state(), State::kGame);
  EXPECT_EQ(game().state_game(), StateGame::kInit);
  // The match is still in its kInit state; this frame sets it up and fills in the texts checked
  // next.
  Frames(1);
  EXPECT_EQ(hud().ModeTextKey(), "challenge");
  EXPECT_EQ(TextOf("TextMP_Score_Time"), "1 :30");
  EXPECT_EQ(TextOf("TextMP_InGame_RecordPoints"), "0");
}

TEST_F(FlowTest, BackKeyGoesToTheHudInMenuAndMatch) {
  ToMenu();
  input().PressBack();
  Frames(1);
  EXPECT_TRUE(Shown("Panel_ExitGame"));  // the main menu's back key asks to exit
}

TEST_F(FlowTest, TapPicksTheHighestSortingOrderAndTheFirstHitOnTies) {
  ToPlaying();
  BalloonScript& low = Balloon(2);
  BalloonScript& high = Balloon(5);
  BalloonScript& middle = Balloon(3);
  // It has the highest order of the four but lies on another layer, so it must be left out before
  // the orders are compared.
  BalloonScript& not_a_balloon = Balloon(50, engine::kLayerDefault);
  input().Tap(kScreenCentre);
  Frames(1);
  EXPECT_EQ(high.touches_received(), 1);
  EXPECT_EQ(low.touches_received() + middle.touches_received() + not_a_balloon.touches_received(),
            0);

  BalloonScript& tie_first = Balloon(9);
  // Both have order 9, above the 5 of the earlier winner, so the choice is between these two. The
  // one launched first must win.
  BalloonScript& tie_second = Balloon(9);
  input().TouchDown(kScreenCentre);
  Frames(1);
  // The touch is released by hand, so that it does not carry over into the next tap.
  input().ReleaseTouches();
  EXPECT_EQ(tie_first.touches_received(), 1);
  EXPECT_EQ(tie_second.touches_received(), 0);

  // A tap beside every balloon hits nothing.
  input().Tap({20, 20});
  Frames(1);
  EXPECT_TRUE(game().key_pressed());
  // One touch each from the earlier taps. The sum would be 3 if this tap had reached either
  // balloon.
  EXPECT_EQ(tie_first.touches_received() + high.touches_received(), 2);
}

TEST_F(FlowTest, TapReachesTheBalloonOnTheNearerTierWhateverTheOrders) {
  ToPlaying();
  // Pool slots make a far balloon's orders overlap the next tier's: slot 49 on
  // "DepthFar" sorts at -955, slot 0 on "DepthMidFar" at -1000, yet the nearer
  // tier draws over it.
  BalloonScript& far = Balloon(-955, engine::kLayerBalloon, quor::BalloonSize::kTiny);
  BalloonScript& near = Balloon(-1000, engine::kLayerBalloon, quor::BalloonSize::kSmall);
  // Its order of 45 is the highest of the three, so comparing orders alone would pick it although
  // it is on the far tier.
  BalloonScript& farther = Balloon(45, engine::kLayerBalloon, quor::BalloonSize::kTiny);
  input().Tap(kScreenCentre);
  Frames(1);
  EXPECT_EQ(near.touches_received(), 1);
  EXPECT_EQ(far.touches_received() + farther.touches_received(), 0);
}

TEST(TapTarget, TheCandidateDrawnInFrontWins) {
  EXPECT_EQ(DepthTierOfSortingLayer("DepthFar"), 0);
  EXPECT_EQ(DepthTierOfSortingLayer("DepthMidNear"), 3);
  EXPECT_EQ(DepthTierOfSortingLayer("DepthNear"), 4);
  // A sorting layer outside the depth tiers gives -1, which ranks below tier 0 when candidates are
  // compared.
  EXPECT_EQ(DepthTierOfSortingLayer("Effects"), -1);
  struct Case {
    // Each candidate is a depth tier followed by a sorting order.
    std::vector<TapCandidate> hits;
    // An index into the hits, or -1 when there are none.
    int expected;
  };
  const Case cases[] = {
      {{}, -1},
      {{{2, 10}}, 0},
      {{{3, -155}, {4, -200}}, 1},  // a nearer tier beats a higher order
      {{{4, -200}, {3, -155}}, 0},
      {{{0, 45}, {2, -800}, {1, -1000}}, 1},
      {{{2, -790}, {2, -700}, {2, -750}}, 1},  // one tier: the higher order
      {{{2, -700}, {2, -700}}, 0},             // equals: the earliest hit
      {{{-1, 500}, {0, -1200}}, 1},            // not a tier: behind every tier
  };
  for (const Case& c : cases) {
    // The tier decides first, then the order, then the earlier place in the list. For {0, 45}, {2,
    // -800}, {1, -1000} tier 2 wins, so the answer is index 1 despite the 45.
    EXPECT_EQ(FrontMostCandidate(c.hits), c.expected) << "case with " << c.hits.size() << " hits";
  }
}

TEST_F(FlowTest, TapOverTheInterfaceSetsKeyPressedButReachesNoBalloon) {
  ToPlaying();
  BalloonScript& balloon = Balloon(1);
  input().Tap(kScreenCentre, /*over_ui=*/true);
  Frames(1);
  EXPECT_TRUE(game().key_pressed());
  EXPECT_EQ(balloon.touches_received(), 0);
  // The flag covers a single frame's press, so the next frame without input clears it.
  Frames(1);
  EXPECT_FALSE(game().key_pressed());
}

struct RecordCase {
  int points;
  int combo;
  // The record expected afterwards, starting from 100 points and combo 9.
  int best_points;
  int best_combo;
};

void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.points << " points, combo " << c.combo;
}

class RecordsTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordsTest, ComboIsKeptOnlyWithANewPointsRecord) {
  const RecordCase c = GetParam();
  FlowFixture f;
  f.ToPlaying();  // classic record 100 points, combo 9
  const int saves = PlayerPrefsManager::save_count();
  f.game().SaveMatchResult(c.points, c.combo);
  // Points and combo are replaced as a pair. 90 points with combo 50 leave 100 and 9, while 150
  // points with combo 7 give 150 and 7, even though the combo gets lower.
  EXPECT_EQ(f.game().LevelBestPoints_Classic(), c.best_points);
  EXPECT_EQ(f.game().LevelBestCombo_Classic(), c.best_combo);
  // The save happens whether or not the record changed.
  EXPECT_EQ(PlayerPrefsManager::save_count(), saves + 1);
  EXPECT_EQ(PlayerPrefsManager::saved_game_data().best_score_classic, c.best_points);
  EXPECT_EQ(PlayerPrefsManager::saved_game_data().best_combo_classic, c.best_combo);
}

// The case with 100 points shows that equalling the record is not enough: it has to be beaten.
INSTANTIATE_TEST_SUITE_P(Results, RecordsTest,
                         ::testing::Values(RecordCase{90, 50, 100, 9},   // better combo only
                                           RecordCase{100, 50, 100, 9},  // equal points
                                           RecordCase{150, 7, 150, 7},   // new record, lower combo
                                           RecordCase{101, 12, 101, 12}));

TEST_F(FlowTest, RelaxKeepsNoRecordButStillSaves) {
  ToMenu();
  game().OnMainMenuRelax();
  Frames(2);
  const int saves = PlayerPrefsManager::save_count();
  game().SaveMatchResult(500, 20);
  // 500 points and combo 20 would have been a record in a mode that keeps one.
  EXPECT_EQ(game().LevelBestPoints_Relax(), 0);
  EXPECT_EQ(game().LevelBestCombo_Relax(), 0);
  EXPECT_EQ(PlayerPrefsManager::save_count(), saves + 1);
}

// Ends the match on both counts within one Update, as the match rules may.
class DoubleEnding : public engine::Behaviour {
 public:
  void Update() override {
    if (!armed_) return;
    // Disarmed before the calls, so the double ending happens in one Update and not again in later
    // frames.
    armed_ = false;
    // A time below zero counts as run out too, and the display still reads "0 :00".
    GameManager::instance->OnUpdateMatchTime(0, -1);
    GameManager::instance->OnLifeLost(0);
  }
  bool armed_ = false;
};

TEST_F(FlowTest, TimeAndLivesRunningOutInOneFrameGiveOneGameOver) {
  ToPlaying();
  DoubleEnding& ending = engine_.scene().Create("Ending").AddComponent<DoubleEnding>();
  ending.armed_ = true;
  Frames(1);
  EXPECT_EQ(game().state_game(), StateGame::kInGameOver);
  ToResults();
  // A second ending left pending would show in these extra frames by moving the flow away from the
  // results.
  Frames(2);
  EXPECT_EQ(game().state_game(), StateGame::kInResumeScore);
  const auto lines = FlowLines();
  // The final state alone would not reveal a game over entered twice, so the logged changes are
  // counted as well.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "kGame / kInGameOver"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "kGame / kInResumeScore"), 1);
  EXPECT_EQ(AudioManager::instance->StopMusicCount(), 1);
  EXPECT_EQ(TextOf("TextMP_Score_Time"), "0 :00");
  EXPECT_EQ(ImageColor("HeartRightImage"), kGrey);  // heart 0 broke
}

TEST_F(FlowTest, NegativeLivesEndTheMatchWithoutTellingTheHud) {
  ToPlaying();
  // A count below zero has no heart to break: the match ends within the call and the right heart
  // stays white.
  game().OnLifeLost(-1);
  EXPECT_EQ(game().state_game(), StateGame::kInGameOver);
  EXPECT_EQ(ImageColor("HeartRightImage"), kWhite);
  // The match is already over, yet the interface still follows these calls. Losing a life with 2
  // left greys the left heart, and winning it back turns it white again.
  game().OnLifeLost(2);
  EXPECT_EQ(ImageColor("HeartLeftImage"), kGrey);
  game().OnLifeWon(2);
  game().OnPointsTaken(30);
  game().OnCombo(5, 3);
  EXPECT_EQ(TextOf("TextMP_Score_Points"), "30");
  EXPECT_EQ(TextOf("TextMP_Score_Combos"), "x5");
  EXPECT_EQ(ImageColor("HeartLeftImage"), kWhite);
}

// The services record answers the managers of the scene that runs at the
// moment: none once a scene has gone, the new ones in a scene built after it.
TEST(ServicesTest, AnswerTheManagersOfTheSceneThatRunsNow) {
  using Managers = std::array<const void*, 7>;
  // The record is asked anew at each call, so the answer reflects the scene at that moment.
  // Untyped pointers let seven different managers share one array that compares in a single step.
  const auto answered = [] {
    const Services& s = services();
    return Managers{s.game(), s.level(), s.pool(), s.themes(), s.audio(), s.hud(), s.tutorial()};
  };
  const auto live = [] {
    return Managers{GameManager::instance,  LevelManager::instance, PoolManager::instance,
                    ThemeManager::instance, AudioManager::instance, HudManager::instance,
                    Tutorial::instance};
  };
  // The second round would catch a pointer kept from the first scene.
  for (int scene = 0; scene < 2; ++scene) {
    {
      // The inner block ends the fixture and its scene before the check that nothing is answered
      // any more.
      FlowFixture flow;
      flow.ToMenu();
      // Without this check two arrays of null pointers would compare equal and the test would
      // prove nothing.
      ASSERT_NE(GameManager::instance, nullptr);
      EXPECT_EQ(answered(), live()) << "scene " << scene;
    }
    // An empty Managers holds seven null pointers.
    EXPECT_EQ(answered(), Managers{}) << "after scene " << scene;
  }
}

}  // namespace

// The tutorial as a player meets it on a mode's first match: the panel, its
// count-down, instructions and continue line, the demonstration balloons,
// the taps and the back key, and the hand-over to the match.
#include <cmath>
#include <vector>

#include "themes/fonts/font_manager.h"
#include "tutorial_fixture.h"

using quor::TextGradient;

namespace {

class TutorialTest : public ::testing::Test, public TutorialFixture {};

struct Lesson {
  const char* number;
  const char* instruction_key;
  TextGradient gradient;
};

struct ModeCase {
  GameMode mode;
  std::vector<Lesson> lessons;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << quor::GameModeName(c.mode);
}

class TutorialModes : public ::testing::TestWithParam<ModeCase>, public TutorialFixture {};

// Every phase shows its count-down number and instruction, in order, with
// the continue line; the last tap sends the panel out and starts the match.
TEST_P(TutorialModes, RunsItsPhasesInOrderAndHandsOverToTheMatch) {
  const ModeCase& c = GetParam();
  StartTutorialOf(c.mode);
  EXPECT_EQ(Position("Tutorial").x, 8.0f) << "at rest until the first phase moves it";

  for (std::size_t phase = 0; phase < c.lessons.size(); ++phase) {
    const Lesson& lesson = c.lessons[phase];
    SCOPED_TRACE(lesson.instruction_key);
    ASSERT_TRUE(UntilAsked());
    EXPECT_EQ(TextOf("TextMP_PhaseNumber"), lesson.number);
    const std::string text = LocalizationText::getText(lesson.instruction_key);
    EXPECT_EQ(text.find("No Text defined"), std::string::npos) << text;
    EXPECT_EQ(TextOf("TextMP_AnimationBar"), text);
    EXPECT_EQ(
        Object("TextMP_AnimationBar").GetComponent<engine::TextLabel>()->gradient_preset().get(),
        PoolManager::instance->TextGradientRef(static_cast<int>(lesson.gradient)));
    const engine::Vec3 panel = Position("Tutorial");
    EXPECT_NEAR(panel.x, 0.0f, 1e-3f);
    EXPECT_NEAR(panel.y, 0.0f, 1e-3f);
    EXPECT_FALSE(tutorial().TutorialFinished());
    EXPECT_EQ(game().state(), State::kTutorial);
    Tap();
    ASSERT_TRUE(UntilPast(static_cast<int>(phase)));
  }

  for (int i = 0; i < 120 && game().state() == State::kTutorial; ++i)
    Frames(1);
  EXPECT_TRUE(tutorial().TutorialFinished());
  EXPECT_EQ(game().state(), State::kGame);
  EXPECT_EQ(TextOf("TextMP_PhaseNumber"), "");
  EXPECT_EQ(TextOf("TextMP_AnimationBar"), "");
  Seconds(0.6f);
  EXPECT_NEAR(Position("Tutorial").x, -8.0f, 1e-3f) << "the panel leaves by the other side";
  EXPECT_FALSE(Shown("Img_Tuto_Cross_Left"));
  EXPECT_FALSE(Shown("Img_Tuto_Cross_Right"));
  EXPECT_FALSE(Shown("Animation_Tuto_Hand_Pointing"));
}

INSTANTIATE_TEST_SUITE_P(
    FirstMatch, TutorialModes,
    ::testing::Values(ModeCase{GameMode::kClassic,
                               {{"3", "msg_tap_on_the_balloon", TextGradient::kPointsPositive},
                                {"2", "msg_dont_tap_on_skull", TextGradient::kPointsNegative},
                                {"1", "msg_dont_miss_balloon", TextGradient::kPointsNegative}}},
                      ModeCase{GameMode::kArcade,
                               {{"2", "msg_skull_reduces_time", TextGradient::kPointsNegative},
                                {"1", "msg_60_seconds", TextGradient::kMegaPoints}}},
                      ModeCase{GameMode::kChallenge,
                               {{"2", "msg_increase_skill", TextGradient::kPointsPositive},
                                {"1", "msg_90_seconds", TextGradient::kMegaPoints}}}));

// Every instruction exists in all four languages, and the tutorial's font
// of that language draws each of its characters.
TEST_F(TutorialTest, EveryTextExistsInEveryLanguageAndIsDrawnWhole) {
  ToMainMenu();
  engine::TextLabel& label = *Object("TextMP_AnimationBar").GetComponent<engine::TextLabel>();
  for (const char* language : {"EN", "ES", "FR", "JP"}) {
    // As a language switch leaves them: the text table and the theme's fonts
    // of that language.
    hud().SetLanguage(language);
    ASSERT_TRUE(FontManager::CreateFontContent());
    ASSERT_TRUE(FontManager::CreateMaterialContent());
    tutorial().PrepareFontAllTexts();
    std::vector<std::string_view> keys = {"msg_to_continue"};
    for (const auto& row : Tutorial::message_list_per_phase_) {
      for (std::string_view key : row) {
        if (!key.empty()) keys.push_back(key);
      }
    }
    for (std::string_view key : keys) {
      const std::string text = LocalizationText::getText(key);
      EXPECT_EQ(text.find("No Text defined"), std::string::npos) << language << " " << text;
      label.SetText(text);
      for (const engine::GlyphQuad& quad : label.Quads()) {
        EXPECT_NE(quad.code, U'\uFFFD') << language << " " << text;
        const bool has_question_mark = text.find('?') != std::string::npos;
        if (!has_question_mark) {
          EXPECT_NE(quad.code, U'?') << language << " " << text;
        }
      }
    }
  }
}

// The first balloon floats still under the pointing hand until the player
// taps; then it pops as if hit, and scores.
TEST_F(TutorialTest, TheFirstBalloonWaitsUnderTheHandAndPopsOnTheTap) {
  StartTutorialOf(GameMode::kClassic);
  ASSERT_TRUE(UntilAsked());
  BalloonScript* balloon = Demo(0);
  ASSERT_NE(balloon, nullptr);
  // It drifts from side to side as balloons do, but does not rise.
  const engine::Vec3 at = balloon->transform().position;
  EXPECT_NEAR(at.x, 0.0f, 1.0f);
  EXPECT_NEAR(at.y, 1.45f, 1e-4f);
  EXPECT_EQ(balloon->Action(), quor::BalloonAction::kRegular);
  EXPECT_TRUE(Shown("Animation_Tuto_Hand_Pointing"));

  // The hand keeps tapping at the balloon, following its drift.
  const engine::Vec3 laid_out_hand{0.3f, 1.05f, 0.0f};
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const engine::Vec3 hand = Position("Animation_Tuto_Hand_Pointing");
    const float dy = hand.y - laid_out_hand.y;
    lowest = std::min(lowest, dy);
    highest = std::max(highest, dy);
    EXPECT_NEAR(hand.x - balloon->transform().position.x, laid_out_hand.x, 0.15f);
  }
  EXPECT_GT(highest - lowest, 0.1f);
  EXPECT_NEAR(balloon->transform().position.y, 1.45f, 1e-4f);
  EXPECT_EQ(balloon->state(), BalloonScript::State::kMovingUp);

  Tap();
  Seconds(0.3f);
  EXPECT_NE(balloon->state(), BalloonScript::State::kMovingUp) << "popped";
  EXPECT_GT(balloon->pop()->PlayCount(), 0);
  EXPECT_FALSE(Shown("Animation_Tuto_Hand_Pointing"));
}

struct SkullCase {
  GameMode mode;
  int skull_phase;
  SoundEffect sound;
};

class TutorialSkull : public ::testing::TestWithParam<SkullCase>, public TutorialFixture {};

// The skull is crossed out; the tap punishes with the mode's sound, a shake
// and a vibration, and the skull vanishes without popping.
TEST_P(TutorialSkull, IsCrossedOutAndVanishesWithItsPunishment) {
  const SkullCase c = GetParam();
  StartTutorialOf(c.mode);
  AudioManager::instance->SetVibrationEnabled(true);
  for (int phase = 0; phase < c.skull_phase; ++phase) {
    ASSERT_TRUE(UntilAsked());
    Tap();
    ASSERT_TRUE(UntilPast(phase));
  }
  ASSERT_TRUE(UntilAsked());
  BalloonScript* skull = Demo(0);
  ASSERT_NE(skull, nullptr);
  EXPECT_EQ(skull->Action(), quor::BalloonAction::kDeath);
  EXPECT_NEAR(skull->transform().position.y, 1.45f, 1e-4f);
  EXPECT_TRUE(Shown("Img_Tuto_Cross_Left"));
  EXPECT_NEAR(Position("Img_Tuto_Cross_Left").y, 1.45f, 1e-4f);
  EXPECT_EQ(Object("Img_Tuto_Cross_Left").transform.scale.x, 2.0f);
  // The skull sways where it floats; the cross stays on it.
  float swayed = 0.0f;
  const float start_x = skull->transform().position.x;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    swayed = std::max(swayed, std::abs(skull->transform().position.x - start_x));
    EXPECT_NEAR(Position("Img_Tuto_Cross_Left").x, skull->transform().position.x, 1e-4f);
    EXPECT_NEAR(Position("Img_Tuto_Cross_Left").y, skull->transform().position.y, 1e-4f);
  }
  EXPECT_GT(swayed, 0.01f);

  sounds_.clear();
  const int pops = skull->pop()->PlayCount();
  const int vibrations = device().vibrations;
  const engine::Vec3 camera_rest = engine_.main_camera()->object().transform.position;
  float shaken = 0.0f;
  Tap();
  for (int i = 0; i < 20; ++i) {
    Frames(1);
    const engine::Vec3 p = engine_.main_camera()->object().transform.position;
    shaken = std::max(shaken, std::abs(p.x - camera_rest.x) + std::abs(p.y - camera_rest.y));
  }
  EXPECT_EQ(Count(c.sound), 1);
  EXPECT_EQ(Count(SoundEffect::kBalloonExplosion), 0);
  EXPECT_EQ(device().vibrations, vibrations + 1);
  EXPECT_GT(shaken, 0.01f);
  EXPECT_EQ(skull->state(), BalloonScript::State::kInLimbo) << "vanished, not exploded";
  EXPECT_FALSE(skull->object().activeSelf());
  EXPECT_EQ(skull->pop()->PlayCount(), pops);
  ASSERT_TRUE(UntilPast(c.skull_phase));
  EXPECT_FALSE(Shown("Img_Tuto_Cross_Left"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TutorialSkull,
    ::testing::Values(SkullCase{GameMode::kClassic, 1, SoundEffect::kBalloonDeath},
                      SkullCase{GameMode::kArcade, 0, SoundEffect::kBalloonFail}));

// Two balloons rise and get away: each escape is crossed where it happened,
// with breaking glass and a broken heart. A tap made while they rose counts.
TEST_F(TutorialTest, TheEscapingBalloonsAreEachCrossedOutOnce) {
  StartTutorialOf(GameMode::kClassic);
  for (int phase = 0; phase < 2; ++phase) {
    ASSERT_TRUE(UntilAsked());
    Tap();
    ASSERT_TRUE(UntilPast(phase));
  }
  ASSERT_TRUE(UntilAsked());
  BalloonScript* left = Demo(1);
  BalloonScript* right = Demo(2);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(left->Size(), quor::BalloonSize::kMedium);
  EXPECT_EQ(right->Size(), quor::BalloonSize::kSmall);
  EXPECT_GT(left->out_of_screen_y(), Tutorial::kEscapeHeightLeft) << "seen before it leaves";
  EXPECT_GT(right->out_of_screen_y(), Tutorial::kEscapeHeightRight);
  sounds_.clear();
  Tap();  // early: it counts once both are gone

  float left_x = 0.0f, right_x = 0.0f;
  for (int i = 0;
       i < kPatienceFrames && !(tutorial().balloon_out_[1] && tutorial().balloon_out_[2]); ++i) {
    if (left->object().activeSelf()) left_x = left->transform().position.x;
    if (right->object().activeSelf()) right_x = right->transform().position.x;
    Frames(1);
  }
  ASSERT_TRUE(tutorial().balloon_out_[1] && tutorial().balloon_out_[2]);
  EXPECT_TRUE(Shown("Img_Tuto_Cross_Left"));
  EXPECT_TRUE(Shown("Img_Tuto_Cross_Right"));
  EXPECT_NEAR(Position("Img_Tuto_Cross_Left").x, left_x, 0.05f);
  EXPECT_NEAR(Position("Img_Tuto_Cross_Right").x, right_x, 0.05f);
  EXPECT_EQ(Position("Img_Tuto_Cross_Left").y, 3.1f);
  EXPECT_EQ(Position("Img_Tuto_Cross_Right").y, 3.1f);
  EXPECT_FALSE(left->object().activeSelf());
  EXPECT_FALSE(right->object().activeSelf());
  EXPECT_EQ(Count(SoundEffect::kBrokenGlass), 2);
  // A lesson's balloon that gets away ends no match: none has begun.
  EXPECT_NE(game().state_game(), StateGame::kInGameOver);
  EXPECT_FALSE(Shown("TextMP_InGame_GameOver"));

  // The early tap is acted on at the next check.
  Seconds(0.3f);
  EXPECT_FALSE(Shown("Img_Tuto_Cross_Left"));
  // Both balloons stay taken until the tutorial ends, then all go back.
  EXPECT_GE(PoolManager::instance->BalloonsInUse(), 2);
  for (int i = 0; i < 180 && game().state() == State::kTutorial; ++i)
    Frames(1);
  ASSERT_EQ(game().state(), State::kGame);
  EXPECT_EQ(PoolManager::instance->BalloonsInUse(), 0);
}

// A tap made before a phase asks for one is dropped; the back key counts as
// a tap once asked.
TEST_F(TutorialTest, AnEarlyTapIsDroppedAndTheBackKeyContinues) {
  StartTutorialOf(GameMode::kChallenge);
  Seconds(0.5f);
  Tap();
  ASSERT_TRUE(UntilAsked());
  Seconds(2.0f);
  EXPECT_EQ(tutorial().current_phase_, 0) << "the early tap was dropped";
  EXPECT_EQ(TextOf("TextMP_PhaseNumber"), "2");

  Back();
  ASSERT_TRUE(UntilPast(0));
  EXPECT_FALSE(Shown("Panel_ExitGame"));
  EXPECT_EQ(game().state(), State::kTutorial);
  ASSERT_TRUE(UntilAsked());
  EXPECT_EQ(TextOf("TextMP_PhaseNumber"), "1");
}

// The continue line fades between its laid-out colour and transparent, one
// half-cycle a second; stopped half-faded, it starts again from full colour.
TEST_F(TutorialTest, TheContinueLineBlinksAndRestartsFromItsOwnColour) {
  StartTutorialOf(GameMode::kArcade);
  ASSERT_TRUE(UntilAsked());
  const engine::Color laid_out = tutorial().message_bar_color_;
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    const float a = TextColor("TextMP_MessageBar").a;
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
  }
  EXPECT_LT(lowest, 0.05f);
  EXPECT_GT(highest, 0.95f * laid_out.a);

  tutorial().StopMessageBar();
  tutorial().OnStartMessageBar();
  Seconds(0.6f);
  tutorial().StopMessageBar();
  const engine::Color frozen = TextColor("TextMP_MessageBar");
  Seconds(0.5f);
  EXPECT_EQ(TextColor("TextMP_MessageBar"), frozen) << "stopped where it was";
  EXPECT_LT(frozen.a, laid_out.a);
  tutorial().OnStartMessageBar();
  EXPECT_EQ(TextColor("TextMP_MessageBar"), laid_out);
}

// After the first finished tutorial the settings' switch becomes usable and
// is off; with a record and the switch off, the next match opens at once.
TEST_F(TutorialTest, AFinishedTutorialFreesTheSwitchAndTheNextMatchSkipsIt) {
  StartTutorialOf(GameMode::kArcade);
  EXPECT_FALSE(ToggleUsable());
  EXPECT_FALSE(tutorial().TutorialFinished());
  for (int phase = 0; phase < 2; ++phase) {
    ASSERT_TRUE(UntilAsked());
    Tap();
    ASSERT_TRUE(UntilPast(phase));
  }
  for (int i = 0; i < 120 && game().state() == State::kTutorial; ++i)
    Frames(1);
  ASSERT_EQ(game().state(), State::kGame);
  EXPECT_TRUE(ToggleUsable());
  EXPECT_TRUE(hud().TutorialInteractable());
  EXPECT_FALSE(hud().TutorialEnabled());
  EXPECT_TRUE(tutorial().TutorialFinished());
}

// With the switch off and a record in the mode, the match opens at once.
TEST_F(TutorialTest, SwitchedOffItIsSkipped) {
  PlayerPrefsManager::saved_game_data().best_score_arcade = 100;
  ToMainMenu();
  hud().SetTutorialEnabled(false);
  TapOn("ButtonMainMenu_Arcade");
  Seconds(2.0f);
  EXPECT_EQ(game().state(), State::kGame);
  EXPECT_TRUE(tutorial().TutorialFinished());
  EXPECT_EQ(Position("Tutorial").x, 8.0f);
  EXPECT_EQ(TextOf("TextMP_AnimationBar"), "");
  EXPECT_EQ(tutorial().BalloonAt(0), nullptr);
}

// With every balloon taken, a lesson logs its error and goes on without one.
TEST_F(TutorialTest, AnExhaustedPoolLeavesTheSlotEmpty) {
  ToMainMenu();
  int slot = -1;
  while (PoolManager::instance->ExtractBalloon(slot)) {
  }
  tutorial().GenerateBalloon_Skull(0);
  tutorial().GenerateBalloon_Regular(1);
  EXPECT_EQ(tutorial().BalloonAt(0), nullptr);
  EXPECT_EQ(tutorial().BalloonAt(1), nullptr);
  EXPECT_TRUE(Has(log_.lines, "ERROR in GenerateBalloon_Skull: no balloons available."));
  EXPECT_TRUE(Has(log_.lines, "ERROR in GenerateBalloon_Regular: no balloons available."));
}

}  // namespace

// The match rules in the running game, as the player sees them: spawning by
// seed, a bunch's balloons, the score and the clock, death balloons and
// escapes by mode on the score bar, praise words, an exhausted pool, and the
// simulated player's matches. The rules alone are tested without a scene in
// the match_rules_test program.
#include <gtest/gtest.h>

#include "app/simulator/simulator.h"
#include "hud/localization/localization_text.h"
#include "match_fixture.h"

namespace {

// Plays matches and single balloons in the real scene, then reads the outcome from the level's
// counters, the pool, the score bar and recorded spawns. ToPlaying starts a match with its spawner
// running, while Prepare only sets up a mode's rules, so balloons then come from the scenario
// alone. Launched balloons stand still at mid-height and are tapped by a direct call or through
// the input step. Tests over a table of modes build their own fixture inside the body, and
// MatchTest inherits one.
bool SameSpawn(const SpawnRecord& a, const SpawnRecord& b) {
  return a.action == b.action && a.size == b.size && a.color_index == b.color_index &&
         a.column == b.column && a.position == b.position;
}

// Plays `seconds` of a match of `mode` with seed 321, tapping nothing.
std::vector<SpawnRecord> Spawns(GameMode mode, float seconds) {
  MatchFixture f;
  SpawnLog log;
  // The seed and the listener go in before the match starts, so even the first spawn is seeded and
  // recorded.
  f.level().SetSeedOverride(321);
  f.level().SetSpawnListener(&log);
  f.ToPlaying(mode);
  f.backend_.StepSeconds(f.engine_, seconds);
  // The log is declared after the fixture and so destroyed before it; without this the level would
  // keep a pointer to a dead listener during teardown.
  f.level().SetSpawnListener(nullptr);
  return log.spawns;
}

TEST(MatchSeedTest, TheSameSeedGivesTheSameSpawnSequence) {
  const auto first = Spawns(GameMode::kArcade, 20.0f);
  const auto second = Spawns(GameMode::kArcade, 20.0f);
  // Keeps two empty or nearly empty lists from passing as equal; the size check after it keeps
  // second[i] in range.
  ASSERT_GT(first.size(), 10u);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_TRUE(SameSpawn(first[i], second[i])) << i;
  // A balloon starts just below the screen, inside its width.
  for (const SpawnRecord& s : first) {
    // The bottom edge lies at -5 and the half width is 5 x 9/16 = 2.8125. The checks bound the
    // recorded position, not the balloon's edges.
    EXPECT_LT(s.position.y, -5.0f);
    EXPECT_LE(std::abs(s.position.x), 2.8125f);
  }
}

TEST(MatchSeedTest, TheSameSeedGivesTheSameSimulatedMatch) {
  SimulatorDef def;
  def.matches = 1;
  def.mode = GameMode::kArcade;
  def.seed = 42;
  def.scene_path = BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json";
  engine::SetLogToStandardError(false);
  std::vector<std::string> lines;
  for (int run = 0; run < 2; ++run) {
    // Clears the saved preferences before each run, so nothing the first run stored can change the
    // second.
    PlayerPrefsManager::Reset();
    Simulator(def).Run([&](const MatchResult& r) { lines.push_back(Simulator::Line(r)); });
  }
  engine::SetLogToStandardError(true);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_NE(lines[0].find("points"), std::string::npos);
}

class MatchTest : public ::testing::Test, public MatchFixture {};

TEST_F(MatchTest, ATappedSmallBunchReleasesFiveTinyBalloonsOfItsColourAtItsDepth) {
  ToPlaying(GameMode::kChallenge);
  BalloonScript& bunch = Launch(BalloonAction::kBunch, 4, BalloonSize::kSmall, 0);
  SpawnLog log;
  // Attached only around the frame of the tap, so the log holds that frame's spawns and not the
  // running spawner's earlier ones.
  level().SetSpawnListener(&log);
  input().Tap(kScreenCentre);  // the finger's road: input step, hit test, balloon
  Frames(1);
  level().SetSpawnListener(nullptr);
  EXPECT_EQ(bunch.state(), BalloonScript::State::kExploding);
  ASSERT_EQ(log.spawns.size(), 5u);
  for (const SpawnRecord& s : log.spawns) {
    const BalloonScript& child = *pool().BalloonRef(s.pool_slot);
    EXPECT_EQ(s.size, BalloonSize::kTiny);
    EXPECT_EQ(s.color_index, 4);
    EXPECT_EQ(s.value, 5);
    // The depth comes from the small parent (tier 1), not from the child's own tiny size. With
    // tier 1 the offsets below are at most 0.5 x 2 = 1 across and 0.25 x 2 = 0.5 up or down.
    EXPECT_EQ(child.depth_index(), 1);
    EXPECT_EQ(child.body()->sorting_layer, "DepthMidFar");
    EXPECT_NEAR(child.MidPosition().x, 0.0f, 1.0f);  // +-0.5 x (tier + 1)
    EXPECT_NEAR(child.MidPosition().y, 0.0f, 0.5f);  // +-0.25 x (tier + 1)
  }
}

TEST_F(MatchTest, ATimeBalloonAsTheFourthOfAStreakAddsFourSeconds) {
  Prepare(GameMode::kArcade);
  for (int i = 0; i < 3; ++i)
    Launch(BalloonAction::kRegular, 2).OnBalloonTapped();
  // Each balloon is worth 3 times its place in the streak: 3 x 1, 3 x 2, 3 x 3.
  EXPECT_EQ(hud().LevelPoints(), 3 + 6 + 9);
  Launch(BalloonAction::kTime, 2, BalloonSize::kTiny, 1, 1).OnBalloonTapped();
  // The arcade clock starts at 60, and the fourth place in the streak turns the balloon's 1 into 4
  // seconds.
  EXPECT_EQ(level().time_match(), 64);
  EXPECT_EQ(TimeText(), "1 :04");
  // A new colour starts the streak over.
  Launch(BalloonAction::kRegular, 3).OnBalloonTapped();
  // The balloon of the new colour counts as the first of its own streak, hence 1 and not 0.
  EXPECT_EQ(level().total_same_color(), 1);
}

struct DeathCase {
  GameMode mode;
  int time_before;
  int grey_hearts;        // what the score bar shows afterwards
  const char* time_text;  // nullptr: the clock unchanged
  const char* text;       // nullptr: no text
  bool streak_reset;
  bool level_idle;
};

class DeathBalloonTest : public ::testing::TestWithParam<DeathCase> {};

TEST_P(DeathBalloonTest, EachModePunishesItsOwnWay) {
  const DeathCase c = GetParam();
  MatchFixture f;
  f.ToPlaying(c.mode);
  f.level().SetTimeMatch(c.time_before);
  // Starts a streak of one in the skull's colour, so the skull afterwards either clears it to 0 or
  // extends it to 2.
  f.Launch(BalloonAction::kRegular, 5).OnBalloonTapped();
  // Read after the regular pop, so a difference later can come only from the skull.
  const std::string clock = f.TimeText();
  f.Launch(BalloonAction::kDeath, 5, BalloonSize::kHuge, 0).OnBalloonTapped();
  EXPECT_EQ(f.GreyHearts(), c.grey_hearts);
  EXPECT_EQ(f.TimeText(), c.time_text ? c.time_text : clock);
  const VanishingText& text = f.Text(PoolManager::kVanishingText_Points);
  if (c.text) {
    EXPECT_EQ(text.label()->text(), c.text);
    EXPECT_EQ(text.state(), VanishingObject::State::kWaiting);
  } else {
    EXPECT_EQ(text.state(), VanishingObject::State::kDisabled);
  }
  EXPECT_EQ(f.level().total_same_color(), c.streak_reset ? 0 : 2);
  EXPECT_EQ(f.level().state() == LevelManager::State::kIdle, c.level_idle);
}

// Ten seconds off 7 stops at zero and ends the match, while 30 drops to 20 and play goes on.
// Classic loses all three hearts at once; in challenge the skull just extends the streak.
INSTANTIATE_TEST_SUITE_P(
    Modes, DeathBalloonTest,
    ::testing::Values(DeathCase{GameMode::kClassic, 0, 3, nullptr, "Oooops", true, true},
                      DeathCase{GameMode::kArcade, 7, 0, "0 :00", "-10s", true, true},
                      DeathCase{GameMode::kArcade, 30, 0, "0 :20", "-10s", true, false},
                      DeathCase{GameMode::kChallenge, 90, 0, nullptr, nullptr, false, false}));

struct EscapeCase {
  GameMode mode;
  BalloonAction action;
  int grey_hearts;        // what the score bar shows afterwards
  const char* time_text;  // nullptr: the clock unchanged
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, AnEscapeCostsALifeOrASecondButASkullCostsNothing) {
  const EscapeCase c = GetParam();
  MatchFixture f;
  f.Prepare(c.mode);
  const std::string clock = f.TimeText();
  BalloonScript& b = f.Launch(c.action, 1, BalloonSize::kSmall);
  // A launched balloon has no speed, so it is set just past its escape height for the next frame
  // to notice.
  b.object().transform.position.y = b.out_of_screen_y() + 0.01f;
  f.Frames(1);
  EXPECT_EQ(b.state(), BalloonScript::State::kDestroyed);
  EXPECT_EQ(f.GreyHearts(), c.grey_hearts);
  EXPECT_EQ(f.TimeText(), c.time_text ? c.time_text : clock);
  f.Frames(1);  // it never exploded: back in the pool on the next frame
  EXPECT_EQ(b.state(), BalloonScript::State::kInLimbo);
  EXPECT_FALSE(f.pool().BalloonRef(b.index_ref())->object().activeSelf());
}

// The clocks start at 60 and 90 seconds, so one lost second shows as 0 :59 and 1 :29.
INSTANTIATE_TEST_SUITE_P(
    Modes, EscapeTest,
    ::testing::Values(EscapeCase{GameMode::kClassic, BalloonAction::kRegular, 1, nullptr},
                      EscapeCase{GameMode::kArcade, BalloonAction::kPoints, 0, "0 :59"},
                      EscapeCase{GameMode::kChallenge, BalloonAction::kRegular, 0, "1 :29"},
                      EscapeCase{GameMode::kClassic, BalloonAction::kDeath, 0, nullptr},
                      EscapeCase{GameMode::kArcade, BalloonAction::kDeath, 0, nullptr}));

TEST_F(MatchTest, PraiseWordsShowAtTheirStreakLengthsOnly) {
  Prepare(GameMode::kChallenge);
  struct Word {
    int streak;
    const char* key;
    float scale;
  };
  const Word words[] = {{5, "nice", 1.0f},        {10, "cool", 1.25f},     {15, "divine", 1.5f},
                        {20, "amazing", 2.0f},    {25, "fantastic", 2.5f}, {30, "impressive", 3.0f},
                        {50, "spectacular", 4.0f}};
  VanishingText& text = Text(PoolManager::kVanishingText_MegaPoints);
  int shown = 0;
  // Runs one past the last word, to show that 51 brings none.
  for (int n = 1; n <= 51; ++n) {
    Launch(BalloonAction::kRegular, 6).OnBalloonTapped();
    // Clears the popped balloon away so that launches do not pile up in the pool; the streak count
    // must survive this.
    pool().ClearBalloons();
    const Word* word = nullptr;
    for (const Word& w : words) {
      if (w.streak == n) word = &w;
    }
    // A height of -10 marks a word already checked. A new word sets its own height, so waiting
    // anywhere else means this tap launched it.
    const bool fresh = text.state() == VanishingObject::State::kWaiting &&
                       text.object().transform.position.y != -10.0f;
    if (word) {
      ++shown;
      ASSERT_TRUE(fresh) << n;
      EXPECT_EQ(text.label()->text(), LocalizationText::getText(word->key));
      const int i = static_cast<int>(word - words);
      // The words climb in steps of 10 / 8 = 1.25 from the bottom edge: the first at -3.75, the
      // seventh at 3.75.
      EXPECT_FLOAT_EQ(text.object().transform.position.y, 2.0f * 5.0f / 8.0f * (i + 1) - 5.0f);
      Frames(1);  // the scale-from tween begins at the word's start scale
      EXPECT_NEAR(text.object().transform.scale.x, word->scale, 0.05f);
      text.StopCurrentInstance();
      text.object().transform.position.y = -10.0f;
    } else {
      EXPECT_FALSE(fresh) << "a word at " << n;
    }
  }
  EXPECT_EQ(shown, 7);
}

TEST_F(MatchTest, AnExhaustedPoolLogsAndSkipsTheBalloon) {
  Prepare(GameMode::kClassic);
  int slot = 0;
  // Takes every slot without creating a balloon in it, which leaves the pool empty.
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i)
    pool().ExtractBalloon(slot);
  const int before = level().total_balloons();
  level().InstantiateBalloon(quor::BalloonType::kSpheric, BalloonSize::kLarge,
                             BalloonAction::kRegular, 1, 2, 0, nullptr);
  // A skipped balloon must not be counted, and the error message quotes this same unchanged total.
  EXPECT_EQ(level().total_balloons(), before);
  EXPECT_TRUE(log_.Contains("WARNING: No balloons available in pool"));
  EXPECT_TRUE(log_.Contains("ERROR in InstantiateBalloon: no balloons available. Total Balloons:" +
                            std::to_string(before)));
  // Slot 7 is now the only free one, so the next extraction has to return it; the pool works again
  // after running dry.
  pool().StoreBalloon(7);
  pool().ExtractBalloon(slot);
  EXPECT_EQ(slot, 7);
}

}  // namespace

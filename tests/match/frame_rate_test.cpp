// What the player sees keeps the same pace at any frame rate: the match
// clock counts a second per second of play, and a popped balloon's body
// fades over the same time.
#include <gtest/gtest.h>

#include "match_fixture.h"

namespace {

constexpr int kFrameRates[] = {60, 120, 144};

class FrameRateTest : public ::testing::TestWithParam<int>, public MatchFixture {};

TEST_P(FrameRateTest, TheArcadeClockShowsANewSecondEverySecondOfPlay) {
  const int hz = GetParam();
  SetFrameRate(hz);
  ToPlaying(GameMode::kArcade);
  // From the first counted second on, the score bar's clock changes every
  // hz frames (no balloon reaches the top this early to cost a second).
  std::string shown = TimeText();
  int frames = 0;
  while (TimeText() == shown && frames < 2 * hz) {
    Frames(1);
    ++frames;
  }
  ASSERT_EQ(level().time_match(), 59);
  for (int second = 58; second >= 54; --second) {
    shown = TimeText();
    frames = 0;
    while (TimeText() == shown && frames < 2 * hz) {
      Frames(1);
      ++frames;
    }
    EXPECT_EQ(frames, hz) << hz << " Hz, down to " << second;
    EXPECT_EQ(level().time_match(), second);
  }
}

TEST_P(FrameRateTest, APoppedBalloonFadesOverTheSameTime) {
  const int hz = GetParam();
  SetFrameRate(hz);
  Prepare(GameMode::kClassic);
  BalloonScript& balloon = Launch(BalloonAction::kRegular);
  balloon.OnBalloonTapped();
  ASSERT_EQ(balloon.state(), BalloonScript::State::kExploding);
  const float start = balloon.body()->color.a;
  Frames(hz / 12);  // 1/12 s
  EXPECT_NEAR(balloon.body()->color.a, start - 0.25f, 1e-4f) << hz << " Hz";
  Frames(hz / 12);  // 1/6 s
  EXPECT_NEAR(balloon.body()->color.a, start - 0.5f, 1e-4f) << hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest, ::testing::ValuesIn(kFrameRates),
                         [](const ::testing::TestParamInfo<int>& rate) {
                           return std::to_string(rate.param) + "Hz";
                         });

}  // namespace

// What a tutorial allocates: the frames spent waiting for the player (the
// blinking line, the pointing hand, the floating balloon) allocate nothing;
// the whole Classic tutorial is counted and printed.
#include <cstdio>

#include "alloc_counter.h"
#include "tutorial_fixture.h"

using alloc_counter::CountAllocations;

namespace {

class TutorialAlloc : public ::testing::Test, public TutorialFixture {};

TEST_F(TutorialAlloc, WaitingForATapAllocatesNothing) {
  StartTutorialOf(GameMode::kClassic);
  long whole = 0;
  long waiting = 0;
  whole += CountAllocations([&] { ASSERT_TRUE(UntilAsked()); });
  waiting = CountAllocations([&] { Seconds(3.0f); });
  EXPECT_TRUE(Shown("Animation_Tuto_Hand_Pointing"));
  whole += waiting;
  whole += CountAllocations([&] {
    for (int phase = 0; phase < 3; ++phase) {
      ASSERT_TRUE(UntilAsked());
      Tap();
      ASSERT_TRUE(UntilPast(phase));
    }
    for (int i = 0; i < 120 && game().state() == State::kTutorial; ++i)
      Frames(1);
  });
  ASSERT_EQ(game().state(), State::kGame);
  std::printf("allocations: 3 s waiting for a tap %ld, the whole Classic tutorial %ld\n", waiting,
              whole);
  EXPECT_EQ(waiting, 0);
}

}  // namespace

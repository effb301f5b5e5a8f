// The main scene's frame loop allocates nothing while idle in the menu or
// while a match runs and the player taps balloons. The counting operator new
// and delete come from the allocation counter (tests/support).

#include "alloc_counter.h"
#include "flow_fixture.h"

using alloc_counter::CountAllocations;

namespace {

class FlowAllocTest : public ::testing::Test, public FlowFixture {};

TEST_F(FlowAllocTest, MenuIdleAllocatesNothing) {
  ToMenu();
  EXPECT_EQ(CountAllocations([&] { Frames(300); }), 0);
  EXPECT_EQ(game().state_menu(), StateMenu::kWaiting);
}

TEST_F(FlowAllocTest, TappingBalloonsDuringAMatchAllocatesNothing) {
  ToPlaying();
  BalloonScript& front = Balloon(4);
  Balloon(1);
  const long allocations = CountAllocations([&] {
    for (int i = 0; i < 60; ++i) {
      input().Tap(kScreenCentre);
      Frames(2);
    }
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(front.taps_, 60);
}

}  // namespace

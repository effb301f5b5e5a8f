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
  BalloonScript& back = Balloon(1);
  Frames(1);
  const long allocations = CountAllocations([&] {
    for (int i = 0; i < 60; ++i) {
      input().Tap(kScreenCentre);
      Frames(2);
    }
  });
  EXPECT_EQ(allocations, 0);
  // Both popped (their slots may since have been launched again).
  EXPECT_GE(level().exploded_balloons(), 2);
  EXPECT_NE(front.index_ref(), back.index_ref());
  EXPECT_GT(level().total_balloons(), 0);  // the spawner ran meanwhile
}

}  // namespace

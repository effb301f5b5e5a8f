// The main scene's frame loop allocates nothing while idle in the menu or
// while a match runs and the player taps balloons. This program replaces the
// global operator new and delete with counting versions.
#include <cstdlib>
#include <new>

#include "flow_fixture.h"

namespace {

bool g_counting = false;
long g_allocations = 0;

void* Allocate(std::size_t size) {
  if (g_counting) {
    ++g_allocations;
    if (std::getenv("BRIMBLOW_ABORT_ON_ALLOC")) std::abort();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

template <class F>
long CountAllocations(F&& work) {
  g_allocations = 0;
  g_counting = true;
  work();
  g_counting = false;
  return g_allocations;
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

class FlowAllocTest : public ::testing::Test, public FlowFixture {};

TEST_F(FlowAllocTest, MenuIdleAllocatesNothing) {
  ToMenu();
  EXPECT_EQ(CountAllocations([&] { Frames(300); }), 0);
  EXPECT_EQ(game().state_menu(), StateMenu::kWaiting);
}

TEST_F(FlowAllocTest, TappingBalloonsDuringAMatchAllocatesNothing) {
  ToPlaying();
  hud().record_calls_ = false;  // the placeholder HUD records calls as text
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

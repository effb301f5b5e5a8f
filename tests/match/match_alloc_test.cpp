// A whole match played by the simulated player allocates nothing from its
// first spawn to game over: spawning, tapping, scoring, balloon motion,
// explosions, praise words and penalty texts reuse what the pools and the
// engine reserved. This program replaces the global operator new and delete
// with counting versions.
#include <cstdlib>
#include <new>

#include "app/simulator/hud_driver.h"
#include "app/simulator/sim_player.h"
#include "hud/localization/localization_text.h"
#include "match_fixture.h"

namespace {

bool g_counting = false;
long g_allocations = 0;

void* Allocate(std::size_t size) {
  if (g_counting) {
    ++g_allocations;
    // BRIMBLOW_ABORT_ON_ALLOC=1 under a debugger shows where it came from.
    if (std::getenv("BRIMBLOW_ABORT_ON_ALLOC")) std::abort();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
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

class MatchAllocTest : public ::testing::TestWithParam<GameMode> {};

TEST_P(MatchAllocTest, AWholeSimulatedMatchAllocatesNothing) {
  MatchFixture f;
  f.level().SetSeedOverride(7);
  f.ToPlaying(GetParam());
  HudDriver::PrepareInterface();  // texts and fonts, as the menus have them before play
  // The fixture's own record of the log copies every line; it is the test's
  // storage, not the game's, so it listens only outside the counted frames.
  engine::RemoveLogSink(&f.log_);
  SimPlayer player(11);
  const float dt = 1.0f / 60.0f;
  int frames = 0;
  long before_last = 0;
  g_allocations = 0;
  g_counting = true;
  while (f.game().state_game() == StateGame::kPlaying && frames < 60 * 600) {
    before_last = g_allocations;
    player.Step(f.engine_, f.input(), dt);
    f.Frames(1);
    ++frames;
  }
  g_counting = false;
  engine::AddLogSink(&f.log_);
  EXPECT_EQ(before_last, 0);
  EXPECT_EQ(g_allocations, 0);  // the game-over frame too, with its log line
  EXPECT_EQ(f.game().state_game(), StateGame::kInGameOver);
  EXPECT_GT(player.taps(), 0);
  EXPECT_GT(f.level().total_balloons(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, MatchAllocTest,
                         ::testing::Values(GameMode::kClassic, GameMode::kArcade,
                                           GameMode::kChallenge));

}  // namespace

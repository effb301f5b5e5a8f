// Counts heap allocations around the motion module's per-frame work. The
// counting operator new and delete come from the allocation counter
// (tests/support).
#include <gtest/gtest.h>

#include <string>

#include "alloc_counter.h"
#include "platform/motion/motion.h"
#include "platform/motion/motion_log.h"

using alloc_counter::BeginCounting;
using alloc_counter::EndCounting;

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Element {
  Vec3 position;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  float value = 0.0f;
  int ends = 0;
};

Sequence Blink(Element* e) {
  for (;;) {
    e->value = 1.0f - e->value;
    co_await WaitSeconds(0.1f);
    co_await NextFrame();
  }
}

// Starts one of each kind of tween on each element. The callbacks capture
// one pointer, as the game's handlers do.
void StartTweens(Tweens& tweens, Element* elements, int count) {
  for (int i = 0; i < count; ++i) {
    Element* e = &elements[i];
    tweens.Value(
        e, 0.0f, 1.0f, {.duration = 0.2f, .name = "a name longer than the stored prefix of names"},
        [e](float v) { e->value = v; }, [e] { ++e->ends; });
    tweens.Value(e, Color{}, Color{1, 0, 0, 0}, {.duration = 0.2f, .ease = Ease::kLinear},
                 [e](Color c) { e->value = c.a; });
    tweens.ScaleFrom(e, &e->scale, {2.0f, 2.0f, 1.0f}, {.duration = 0.2f, .ease = Ease::kOutBounce},
                     [e] { ++e->ends; });
    tweens.Shake(e, &e->position, {0.1f, 0.1f, 0.0f}, {.duration = 0.2f});
  }
}

TEST(MotionAllocationTest, IdleTickAllocatesNothing) {
  Motion motion;
  BeginCounting();
  for (int i = 0; i < 600; ++i)
    motion.Tick(kFrame);
  EXPECT_EQ(EndCounting(), 0);
}

TEST(MotionAllocationTest, RunningAndRestartingInReservedSlotsAllocatesNothing) {
  Motion motion;
  static Element elements[60];

  // The first round may not allocate either: the slots are reserved.
  BeginCounting();
  StartTweens(motion.tweens(), elements, 60);  // 240 tweens
  const long first_start = EndCounting();
  EXPECT_EQ(motion.tweens().RunningCount(), 240u);
  EXPECT_EQ(first_start, 0);

  // Sequence frames are allocated when they start, never per frame.
  for (int i = 0; i < 20; ++i)
    motion.sequences().Start(&elements[i], "Blink", Blink(&elements[i]));
  for (int i = 0; i < 20; ++i) {
    Element* e = &elements[i];
    motion.invoker().InvokeRepeating(e, "Decrease", 0.0f, 0.1f, [e] { e->value -= 0.1f; });
  }

  BeginCounting();
  for (int frame = 0; frame < 30; ++frame)
    motion.Tick(kFrame);
  StartTweens(motion.tweens(), elements, 60);  // re-started in the freed slots
  for (int frame = 0; frame < 30; ++frame)
    motion.Tick(kFrame);
  for (int i = 0; i < 20; ++i)
    motion.invoker().Cancel(&elements[i], "Decrease");
  for (int i = 0; i < 20; ++i) {
    Element* e = &elements[i];
    motion.invoker().Invoke(e, "Wait", 0.05f, [e] { ++e->ends; });
  }
  for (int frame = 0; frame < 30; ++frame)
    motion.Tick(kFrame);
  const long steady = EndCounting();

  EXPECT_EQ(steady, 0);
  EXPECT_EQ(motion.tweens().RunningCount(), 0u);
  EXPECT_EQ(motion.tweens().SlotCount(), Tweens::kReservedSlots);
  EXPECT_EQ(elements[0].ends, 2 * 2 + 1);  // two rounds of two ends, one delayed call
  EXPECT_EQ(elements[0].scale, (Vec3{1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(elements[0].position, Vec3{});
  EXPECT_EQ(motion.sequences().RunningCount(), 20u);
}

Sequence Once(Element* e) {
  co_await WaitSeconds(0.05f);
  ++e->ends;
}

// Sequence frames come from a pool reserved once: starting, stopping and
// finishing sequences during play allocates nothing.
TEST(MotionAllocationTest, StartingAndEndingSequencesAllocatesNothing) {
  Motion motion;
  static Element elements[40];
  motion.sequences().Start(&elements[0], "Once", Once(&elements[0]));  // the pool is made
  motion.sequences().Stop(&elements[0], "Once");
  BeginCounting();
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 40; ++i)
      motion.sequences().Start(&elements[i], "Once", Once(&elements[i]));
    for (int i = 0; i < 20; ++i)
      motion.sequences().Stop(&elements[i], "Once");
    for (int frame = 0; frame < 6; ++frame)
      motion.Tick(kFrame);
  }
  EXPECT_EQ(EndCounting(), 0);
  EXPECT_EQ(elements[39].ends, 5);
  EXPECT_EQ(elements[0].ends, 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

std::string* g_log = nullptr;

TEST(MotionAllocationTest, GrowingPastTheReserveAllocatesAndLogsOnce) {
  std::string log;
  g_log = &log;
  SetMotionLogSink([](std::string_view line) { g_log->append(line).append("\n"); });
  Motion motion;
  int owner = 0;
  BeginCounting();
  for (int i = 0; i < 300; ++i)
    motion.tweens().Value(&owner, 0.0f, 1.0f, {}, [](float) {});
  const long grown = EndCounting();
  SetMotionLogSink(nullptr);
  EXPECT_GT(grown, 0);  // the counter sees the growth
  EXPECT_EQ(log, "motion: tween slots grew from 256 to 512\n");
  EXPECT_EQ(motion.tweens().RunningCount(), 300u);
}

}  // namespace
}  // namespace engine

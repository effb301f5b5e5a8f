#include "platform/motion/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Frames(Tweens& tweens, int frames) {
  for (int i = 0; i < frames; ++i)
    tweens.Advance(kFrame);
}

int owner_a = 0;
int owner_b = 0;

TEST(TweensTest, ValueTweensLandExactlyOnTheirEndAndEndOnce) {
  Tweens tweens;
  std::vector<float> steps;
  Vec2 last_point;
  Color last_color;
  int ends = 0;
  // 0.1 -> 0.3 is not exact under a + (b - a) * 1: the last step must not lerp.
  tweens.Value(
      &owner_a, 0.1f, 0.3f, {.duration = 0.5f}, [&](float v) { steps.push_back(v); },
      [&] { ++ends; });
  tweens.Value(
      &owner_a, Vec2{0.1f, -7.3f}, Vec2{0.7f, 1000.3f}, {.duration = 0.5f},
      [&](Vec2 v) { last_point = v; }, [&] { ++ends; });
  tweens.Value(
      &owner_a, Color{1, 0, 0, 1}, Color{0.3f, 0.6f, 0.9f, 0.1f}, {.duration = 0.5f},
      [&](Color c) { last_color = c; }, [&] { ++ends; });
  EXPECT_EQ(tweens.RunningCount(), 3u);

  Frames(tweens, 40);
  // First step at progress 0, last after 0.5 s: 31 steps in all.
  ASSERT_EQ(steps.size(), 31u);
  EXPECT_EQ(steps.front(), 0.1f);
  EXPECT_EQ(steps.back(), 0.3f);
  for (std::size_t i = 1; i < steps.size(); ++i)
    EXPECT_GE(steps[i], steps[i - 1]);
  EXPECT_EQ(last_point, (Vec2{0.7f, 1000.3f}));
  EXPECT_EQ(last_color, (Color{0.3f, 0.6f, 0.9f, 0.1f}));
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST(TweensTest, DefaultsAreOneSecondEaseOutExpo) {
  Tweens tweens;
  float value = -1.0f;
  bool ended = false;
  tweens.Value(
      &owner_a, 0.0f, 10.0f, {}, [&](float v) { value = v; }, [&] { ended = true; });
  Frames(tweens, 31);  // progress 0.5
  EXPECT_NEAR(value, 9.6875f, 1e-4f);
  Frames(tweens, 29);
  EXPECT_FALSE(ended);
  Frames(tweens, 1);
  EXPECT_TRUE(ended);
  EXPECT_EQ(value, 10.0f);
}

TEST(TweensTest, DelayHoldsTheFirstStepBack) {
  Tweens tweens;
  int steps = 0;
  tweens.Value(&owner_a, 0.0f, 1.0f, {.duration = 0.1f, .delay = 0.25f}, [&](float) { ++steps; });
  Frames(tweens, 15);  // 0.2333 s
  EXPECT_EQ(steps, 0);
  Frames(tweens, 1);  // 0.25 s
  EXPECT_EQ(steps, 1);
}

TEST(TweensTest, ZeroDurationEndsOnTheFirstStep) {
  Tweens tweens;
  float value = 0.0f;
  int ends = 0;
  tweens.Value(
      &owner_a, 0.0f, 5.0f, {.duration = 0.0f}, [&](float v) { value = v; }, [&] { ++ends; });
  Frames(tweens, 1);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(ends, 1);
}

TEST(TweensTest, StopByIdOwnerAndName) {
  Tweens tweens;
  int ends = 0;
  auto start = [&](const void* owner, std::string_view name) {
    return tweens.Value(
        owner, 0.0f, 1.0f, {.name = name}, [](float) {}, [&] { ++ends; });
  };
  const TweenId a_fade = start(&owner_a, "fade");
  const TweenId a_pop = start(&owner_a, "pop");
  const TweenId a_plain = start(&owner_a, {});
  const TweenId b_fade = start(&owner_b, "fade");

  tweens.StopByName(&owner_a, "fade");
  EXPECT_FALSE(tweens.IsRunning(a_fade));
  EXPECT_TRUE(tweens.IsRunning(a_pop));
  EXPECT_TRUE(tweens.IsRunning(b_fade));

  tweens.Stop(a_pop);
  EXPECT_FALSE(tweens.IsRunning(a_pop));
  EXPECT_TRUE(tweens.IsRunning(a_plain));

  tweens.StopByOwner(&owner_b);
  EXPECT_FALSE(tweens.IsRunning(b_fade));
  EXPECT_TRUE(tweens.IsRunning(a_plain));
  EXPECT_EQ(tweens.RunningCount(), 1u);

  Frames(tweens, 61);
  EXPECT_EQ(ends, 1);  // only the one left running; stopping never ends
  EXPECT_FALSE(tweens.IsRunning(kNoTween));
}

TEST(TweensTest, CallbacksMayStopThemselvesAndStartOthers) {
  Tweens tweens;
  int steps = 0;
  int ends = 0;
  TweenId self = kNoTween;
  self = tweens.Value(
      &owner_a, 0.0f, 1.0f, {},
      [&](float) {
        if (++steps == 3) tweens.Stop(self);
      },
      [&] { ++ends; });
  Frames(tweens, 10);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(ends, 0);
  EXPECT_FALSE(tweens.IsRunning(self));

  // A slide whose end stops everything on its panel and queues the next slide
  // on the same panel: the new slide must survive and run.
  float next = 0.0f;
  bool next_ended = false;
  tweens.Value(
      &owner_b, 0.0f, 1.0f, {.duration = 0.1f}, [](float) {},
      [&] {
        tweens.StopByOwner(&owner_b);
        tweens.Value(
            &owner_b, 0.0f, 2.0f, {.duration = 0.1f}, [&](float v) { next = v; },
            [&] { next_ended = true; });
      });
  Frames(tweens, 20);
  EXPECT_TRUE(next_ended);
  EXPECT_EQ(next, 2.0f);
  EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST(TweensTest, ManyTweensStartedFromCallbacksGrowThePoolSafely) {
  Tweens tweens;
  int ends = 0;
  // Each step of this tween starts 100 more, forcing growth while its own
  // callback runs.
  tweens.Value(&owner_a, 0.0f, 1.0f, {.duration = 0.05f}, [&](float) {
    for (int i = 0; i < 100; ++i) {
      tweens.Value(
          &owner_b, 0.0f, 1.0f, {.duration = 0.05f}, [](float) {}, [&] { ++ends; });
    }
  });
  Frames(tweens, 10);
  EXPECT_EQ(ends, 400);
  EXPECT_GT(tweens.SlotCount(), Tweens::kReservedSlots);
}

TEST(TweensTest, MoveToAndScaleFromEndExactly) {
  Tweens tweens;
  Vec3 position{1.0f, 2.0f, 3.0f};
  Vec3 scale{0.7f, 0.9f, 1.0f};
  tweens.MoveTo(&owner_a, &position, {-4.1f, 0.3f, 3.0f},
                {.duration = 0.5f, .ease = Ease::kInSine});
  tweens.ScaleFrom(&owner_a, &scale, {2.0f, 2.0f, 1.0f},
                   {.duration = 0.5f, .ease = Ease::kOutBounce});
  EXPECT_EQ(scale, (Vec3{2.0f, 2.0f, 1.0f}));  // jumps at once
  Frames(tweens, 10);
  EXPECT_GT(position.x, -4.1f);
  EXPECT_LT(position.x, 1.0f);
  Frames(tweens, 30);
  EXPECT_EQ(position, (Vec3{-4.1f, 0.3f, 3.0f}));
  EXPECT_EQ(scale, (Vec3{0.7f, 0.9f, 1.0f}));
}

TEST(TweensTest, OverlappingScaleFromReturnsToTheRestScale) {
  Tweens tweens;
  Vec3 scale{1.0f, 1.0f, 1.0f};
  tweens.ScaleFrom(&owner_a, &scale, {3.0f, 3.0f, 1.0f}, {.duration = 0.5f});
  Frames(tweens, 5);
  // Started mid-pop: its "current scale" is the first pop's rest, not the
  // enlarged scale of the moment.
  tweens.ScaleFrom(&owner_a, &scale, {1.5f, 1.5f, 1.0f}, {.duration = 0.5f});
  EXPECT_EQ(tweens.RunningCount(), 1u);
  Frames(tweens, 40);
  EXPECT_EQ(scale, (Vec3{1.0f, 1.0f, 1.0f}));
}

TEST(TweensTest, ShakeStaysWithinItsAmountAndReturnsToRest) {
  Tweens tweens;
  const Vec3 rest{0.5f, -1.0f, -10.0f};
  Vec3 camera = rest;
  tweens.Shake(&owner_a, &camera, {0.25f, 0.25f, 0.0f}, {.duration = 1.0f});
  float largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    tweens.Advance(kFrame);
    EXPECT_LE(std::fabs(camera.x - rest.x), 0.25f + 1e-6f);
    EXPECT_LE(std::fabs(camera.y - rest.y), 0.25f + 1e-6f);
    EXPECT_EQ(camera.z, rest.z);
    largest = std::fmax(largest, std::fabs(camera.x - rest.x));
  }
  EXPECT_GT(largest, 0.05f);  // it visibly shakes

  // A second shake while the first runs (two skulls in a row) still comes
  // back to the true rest, not to wherever the first left the camera.
  tweens.Shake(&owner_a, &camera, {0.1f, 0.1f, 0.0f}, {.duration = 0.2f});
  Frames(tweens, 20);
  EXPECT_EQ(camera, rest);
  EXPECT_EQ(tweens.RunningCount(), 0u);

  // Stopping a shake puts the camera back at once.
  const TweenId id = tweens.Shake(&owner_a, &camera, {0.25f, 0.25f, 0.0f}, {});
  Frames(tweens, 7);
  EXPECT_NE(camera, rest);
  tweens.Stop(id);
  EXPECT_EQ(camera, rest);
}

}  // namespace
}  // namespace engine

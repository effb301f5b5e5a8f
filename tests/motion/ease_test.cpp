/*
 * Checks the easing curves against fixed values inside the range, then checks that progress
 * outside 0 to 1 gives exactly the end values.
 */
#include "platform/motion/ease.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Expected values worked out by hand from the curves' definitions.
TEST(EaseTest, CurvesMatchKnownValues) {
  // For example, kOutExpo at 0.5 is 1 - 2^-5 = 0.96875, and kOutBounce at 0.2 is 7.5625 * 0.04 =
  // 0.3025.
  const EaseCase cases[] = {
      {Ease::kOutBounce, 0.0f, 0.0f},
      {Ease::kOutBounce, 0.2f, 0.3025f},
      {Ease::kOutBounce, 0.5f, 0.765625f},
      {Ease::kOutBounce, 0.8f, 0.94f},
      {Ease::kOutBounce, 0.95f, 0.984531f},
      {Ease::kOutBounce, 1.0f, 1.0f},
      {Ease::kOutExpo, 0.0f, 0.0f},
      {Ease::kOutExpo, 0.1f, 0.5f},
      {Ease::kOutExpo, 0.2f, 0.75f},
      {Ease::kOutExpo, 0.5f, 0.96875f},
      {Ease::kOutExpo, 1.0f, 1.0f},
      {Ease::kInSine, 0.5f, 0.2928932f},
      {Ease::kInSine, 1.0f / 3.0f, 0.1339746f},
      {Ease::kInSine, 1.0f, 1.0f},
      {Ease::kLinear, 0.25f, 0.25f},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f)
        << "curve " << static_cast<int>(c.ease) << " at " << c.t;
  }
}

TEST(EaseTest, ProgressIsClampedAndEndsAreExact) {
  for (Ease ease : {Ease::kLinear, Ease::kOutExpo, Ease::kOutBounce, Ease::kInSine}) {
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    // The bare kOutExpo formula gives 1 - 2^-10, about 0.999, at progress 1, so the exact end
    // needs its own case.
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    EXPECT_EQ(EaseValue(ease, 3.0f), 1.0f);
  }
}

}  // namespace
}  // namespace engine

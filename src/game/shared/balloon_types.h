// What a balloon is: its shape, its size (which is also its depth tier, 0 far
// to 4 near) and the action a tap on it triggers. Shared by the balloon, the
// match rules, the pools and the tutorial.
#pragma once

namespace quor {

enum class BalloonType : int { kSpheric = 0, kTeddyBear = 1, kHeart = 2, kStickCandy = 3 };

enum class BalloonSize : int { kTiny = 0, kSmall = 1, kMedium = 2, kLarge = 3, kHuge = 4 };
inline constexpr int kBalloonSizeCount = 5;

enum class BalloonAction : int {
  kRegular = 0,
  kLife = 1,
  kBunch = 2,
  kArmor = 3,
  kPoints = 4,
  kTime = 5,
  kChanger = 6,
  kDeath = 7,
};
inline constexpr int kBalloonActionCount = 8;

constexpr int ToIndex(BalloonSize size) {
  return static_cast<int>(size);
}
constexpr int ToIndex(BalloonAction action) {
  return static_cast<int>(action);
}

// The enumerator's own name ("kBunch"), for log lines and the simulator.
const char* BalloonActionName(BalloonAction action);
const char* BalloonSizeName(BalloonSize size);

}  // namespace quor

// One balloon's identity, set by Create.
struct BallonProfile {
  quor::BalloonType type = quor::BalloonType::kSpheric;
  quor::BalloonSize size = quor::BalloonSize::kTiny;
  quor::BalloonAction action_ = quor::BalloonAction::kRegular;
  int color_index = 0;
  int value = 0;
};

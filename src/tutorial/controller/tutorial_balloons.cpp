// The demonstration balloons: taken from the match's own pool and launched
// through the balloon's own set-up, so they look, pop and score exactly as a
// match's do. Each sits in a slot of `balloon_` until the tutorial ends.
#include "game/balloon/balloon_script.h"
#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "themes/manager/theme_manager.h"
#include "themes/record/theme.h"
#include "tutorial/controller/tutorial.h"

using quor::BalloonAction;
using quor::BalloonSize;
using quor::TutorialPhase;

namespace {

// Every demonstration balloon is a plain round one worth 3 points.
constexpr int kValue = 3;
constexpr int kBonusValue = 0;
constexpr int kIncrement = 10;
constexpr float kRisingSpeed = 1.5f;

}  // namespace

void Tutorial::GenerateBalloon_Skull(int index) {
  LaunchBalloon("GenerateBalloon_Skull", index, TutorialPhase::kTutorialSkull, BalloonSize::kMedium,
                BalloonAction::kDeath, 0, 0.0f, kFloatingBalloonAt);
}

void Tutorial::GenerateBalloon_Regular(int index) {
  switch (index) {
    case 0:
      LaunchBalloon("GenerateBalloon_Regular", index, TutorialPhase::kTutorialPhase0,
                    BalloonSize::kMedium, BalloonAction::kRegular, kIncrement, 0.0f,
                    kFloatingBalloonAt);
      break;
    case 1:
      LaunchBalloon("GenerateBalloon_Regular", index, TutorialPhase::kTutorialPhase1,
                    BalloonSize::kMedium, BalloonAction::kRegular, kIncrement, kRisingSpeed,
                    kRisingLeftAt);
      break;
    case 2:
      LaunchBalloon("GenerateBalloon_Regular", index, TutorialPhase::kTutorialPhase2,
                    BalloonSize::kSmall, BalloonAction::kRegular, kIncrement, kRisingSpeed,
                    kRisingRightAt);
      break;
    default:
      // No phase asks for these: a rising balloon of the first colour slot.
      LaunchBalloon("GenerateBalloon_Regular", index, static_cast<TutorialPhase>(-1),
                    BalloonSize::kMedium, BalloonAction::kRegular, kIncrement, kRisingSpeed, {});
      break;
  }
}

bool Tutorial::LaunchBalloon(const char* caller, int index, TutorialPhase colour, BalloonSize size,
                             BalloonAction action, int increment, float factor_speed,
                             engine::Vec2 at) {
  if (index < 0 || index >= kMaxBalloonsOnScreen) {
    engine::LogParts("ERROR in ", caller, ": no balloon slot ", index);
    return false;
  }
  PoolManager* pool = services().pool();
  int32_t slot = -1;
  engine::SceneObject* o = pool ? pool->ExtractBalloon(slot) : nullptr;
  BalloonScript* balloon = o ? pool->BalloonRef(slot) : nullptr;
  if (!balloon) {
    engine::LogParts("ERROR in ", caller, ": no balloons available.");
    return false;
  }
  balloon_[static_cast<std::size_t>(index)] = balloon;

  const int phase = static_cast<int>(colour);
  const Theme* theme = services().themes() ? services().themes()->CurrentTheme() : nullptr;
  int color_index = 0;
  if (theme && phase >= 0) color_index = theme->TutorialBalloonColorIndex(phase);
  // A theme without that colour paints the balloon its first colour rather
  // than none.
  if (color_index < 0) color_index = 0;

  balloon->Create(slot, quor::BalloonType::kSpheric, size, action, color_index, kValue, kBonusValue,
                  increment, factor_speed, nullptr);
  // Placed where the lesson wants it; its depth stays the one its size gives.
  engine::Vec3& position = o->transform.position;
  position = {at.x, at.y, position.z};
  return true;
}

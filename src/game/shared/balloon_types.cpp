/*
 * Gives balloon actions and sizes a printable name through one switch per enumeration. The names
 * are string literals, so the pointers stay valid for the whole run and nobody frees them.
 */
#include "game/shared/balloon_types.h"

namespace quor {

const char* BalloonActionName(BalloonAction action) {
  switch (action) {
    case BalloonAction::kRegular:
      return "kRegular";
    case BalloonAction::kLife:
      return "kLife";
    case BalloonAction::kBunch:
      return "kBunch";
    case BalloonAction::kArmor:
      return "kArmor";
    case BalloonAction::kPoints:
      return "kPoints";
    case BalloonAction::kTime:
      return "kTime";
    case BalloonAction::kChanger:
      return "kChanger";
    case BalloonAction::kDeath:
      return "kDeath";
  }
  // Reached only by a value outside the enumerators, such as a cast integer, so a log line still
  // gets a printable string.
  return "?";
}

const char* BalloonSizeName(BalloonSize size) {
  switch (size) {
    case BalloonSize::kTiny:
      return "kTiny";
    case BalloonSize::kSmall:
      return "kSmall";
    case BalloonSize::kMedium:
      return "kMedium";
    case BalloonSize::kLarge:
      return "kLarge";
    case BalloonSize::kHuge:
      return "kHuge";
  }
  return "?";
}

}  // namespace quor

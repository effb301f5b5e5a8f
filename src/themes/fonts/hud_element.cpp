/*
 * Turns a HudElement into one of two strings, its role (the key in the font configurations) or its
 * enumerator's spelling (for log lines). Both functions share one range check and then index
 * parallel arrays with the enumerator's value.
 */
#include "themes/fonts/hud_element.h"

namespace quor {
namespace {

// The position is the enumerator's value, so the order must follow HudElement: kTitle is 6 and
// reads the seventh entry. Too few names would still compile and leave empty views at the end.
constexpr std::array<std::string_view, kHudElementCount> kNames = {"kBase",
                                                                   "kButtonText",
                                                                   "kCopyright",
                                                                   "kGameOver",
                                                                   "kRecord",
                                                                   "kScore",
                                                                   "kTitle",
                                                                   "kSubtitle",
                                                                   "kVersion",
                                                                   "kCreditsJob",
                                                                   "kCreditsName",
                                                                   "kResumeMaxRecordText",
                                                                   "kResumeMaxRecordNumber"};

// A cast can put any int into the enumeration, so -1 or 13 may arrive here; both must be refused
// before they index an array.
bool InRange(HudElement element) {
  const auto index = static_cast<std::size_t>(element);
  return static_cast<int>(element) >= 0 && index < kHudElementCount;
}

}  // namespace

std::string_view HudElementRole(HudElement element) {
  return InRange(element) ? kHudElementRoles[static_cast<std::size_t>(element)]
                          : std::string_view();
}

std::string_view HudElementName(HudElement element) {
  return InRange(element) ? kNames[static_cast<std::size_t>(element)] : std::string_view();
}

}  // namespace quor

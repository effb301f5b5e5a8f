// The roles by which every text of the interface takes its font and font
// material. The role name is the key of the font configurations.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace quor {

enum class HudElement : int {
  kBase = 0,                    // plain labels and small numbers, tutorial and floating texts
  kButtonText = 1,              // button labels, theme buttons
  kCopyright = 2,               // no text uses it
  kGameOver = 3,                // countdown number and game-over text
  kRecord = 4,                  // new-record and new-theme notices, in-match combo counter
  kScore = 5,                   // in-match points and time, results numbers
  kTitle = 6,                   // panel titles, start text
  kSubtitle = 7,                // no text uses it
  kVersion = 8,                 // the version label
  kCreditsJob = 9,              // credits section titles
  kCreditsName = 10,            // credits names
  kResumeMaxRecordText = 11,    // results panel record label
  kResumeMaxRecordNumber = 12,  // results panel record numbers
};

inline constexpr std::size_t kHudElementCount = 13;

// Role names, indexed by HudElement: the "name" of FontKey and MaterialKey.
inline constexpr std::array<std::string_view, kHudElementCount> kHudElementRoles = {
    "Base",
    "ButtonText",
    "Copyright",
    "GameOver",
    "Record",
    "Score",
    "Title",
    "Subtitle",
    "Version",
    "CreditsJob",
    "CreditsName",
    "ResumeMaxRecordText",
    "ResumeMaxRecordNumber"};

// The role name ("Title"), or "" for a value outside the enumeration.
std::string_view HudElementRole(HudElement element);
// The enumerator's own name ("kTitle"), as log lines show it.
std::string_view HudElementName(HudElement element);

}  // namespace quor

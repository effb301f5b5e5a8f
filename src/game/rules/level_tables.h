// The constant tables of a match: the phases of difficulty, the chances of
// each action and size, and the values of points, bonuses and bunches.
// Chances are cumulative thresholds: a draw r in (0, 1] picks the first
// column whose threshold is at least r.
#pragma once

#include <array>

#include "game/shared/balloon_types.h"
#include "game/shared/game_types.h"

namespace level_tables {

inline constexpr int kPhaseCount = 30;
inline constexpr int kActions = quor::kBalloonActionCount;
inline constexpr int kSizes = quor::kBalloonSizeCount;

// Seconds between spawns, most balloons alive, balloons in the phase.
inline constexpr std::array<float, kPhaseCount> kGenerationWaitTime = {
    0,     0,     0.5f,  0.5f,  0.5f,  0.5f,  0.5f,  0.5f, 0.25f, 0.25f,
    0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0,    0,     0,
    0,     0,     0,     0,     0,     0,     0,     0,    0,     0};
inline constexpr std::array<int, kPhaseCount> kMaxActiveBalloons = {
    1,  2,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
inline constexpr std::array<int, kPhaseCount> kTotalPhaseBalloons = {
    2,   4,   16,  24,  28,  32,  36,  40,  55,  60,  65,  70,  75,  96,  102,
    108, 114, 120, 147, 154, 161, 168, 175, 208, 216, 224, 232, 240, 248, 256};

using ActionTable = std::array<std::array<float, kActions>, kActions>;

// Rows: previous action; columns: regular, life, bunch, armour, points, time,
// changer, death.
inline constexpr ActionTable kProbActionClassic = {{
    {0.7f, 0.75f, 0.8f, 0.8f, 0.85f, 0.85f, 0.9f, 1},
    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1},
    {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 1},
    {0.6f, 0.7f, 0.75f, 0.75f, 0.8f, 0.8f, 0.85f, 1},
}};
inline constexpr ActionTable kProbActionArcade = {{
    {0.65f, 0.65f, 0.7f, 0.7f, 0.75f, 0.85f, 0.9f, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0.55f, 0.55f, 0.6f, 0.6f, 0.65f, 0.65f, 0.7f, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0.55f, 0.55f, 0.6f, 0.6f, 0.65f, 0.7f, 0.7f, 1},
    {0.55f, 0.55f, 0.6f, 0.6f, 0.65f, 0.7f, 0.7f, 1},
    {0.2f, 0.2f, 0.25f, 0.25f, 0.3f, 0.35f, 0.35f, 1},
    {0.55f, 0.55f, 0.6f, 0.6f, 0.65f, 0.75f, 0.8f, 1},
}};
inline constexpr ActionTable kProbActionChallenge = {{
    {0.7f, 0.7f, 0.8f, 0.8f, 0.85f, 0.95f, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0.8f, 0.8f, 0.85f, 0.85f, 0.9f, 0.95f, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0.75f, 0.75f, 0.8f, 0.8f, 0.85f, 0.95f, 1, 1},
    {0.75f, 0.75f, 0.8f, 0.8f, 0.9f, 0.95f, 1, 1},
    {0.8f, 0.8f, 0.9f, 0.9f, 0.95f, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0},
}};

// Rows: previous size; columns: tiny, small, medium, large, huge.
inline constexpr std::array<std::array<float, kSizes>, kSizes> kProbSizeBySize = {{
    {0.02f, 0.1f, 0.25f, 0.5f, 1},
    {0.1f, 0.2f, 0.4f, 0.7f, 1},
    {0.1f, 0.3f, 0.7f, 0.9f, 1},
    {0.4f, 0.7f, 0.8f, 0.85f, 1},
    {0.3f, 0.45f, 0.55f, 0.7f, 1},
}};
// Rows: the action (the regular row is not used: regulars follow the size).
inline constexpr std::array<std::array<float, kSizes>, kActions> kProbSizeByAction = {{
    {0, 0, 0, 0, 0},
    {0.6f, 0.9f, 1, 1, 1},
    {0.65f, 0.85f, 0.95f, 1, 1},
    {0, 0, 0, 0, 0},
    {0.4f, 0.7f, 0.85f, 0.95f, 1},
    {0.65f, 0.9f, 1, 1, 1},
    {0.65f, 0.9f, 1, 1, 1},
    {0.05f, 0.1f, 0.2f, 0.5f, 1},
}};

// Points of a regular balloon by size: the farther, the more.
inline constexpr std::array<int, kSizes> kValueDepth = {5, 4, 3, 2, 1};
// Which bonus a points or time balloon gets, by size and a coin flip.
inline constexpr std::array<std::array<int, 2>, kSizes> kBonusByAction = {
    {{2, 2}, {1, 2}, {1, 1}, {0, 1}, {0, 0}}};
inline constexpr std::array<int, 3> kBonusAdd = {5, 10, 15};
inline constexpr std::array<int, 3> kBonusTime = {1, 1, 1};
inline constexpr std::array<int, kSizes> kBunchElements = {5, 5, 4, 3, 2};
// A death balloon's value by mode (Arcade's -10 is its time penalty).
inline constexpr std::array<int, quor::kGameModeCount> kDeathValue = {0, -10, 0, 0, 0};

// The streak lengths that earn a praise word, its text key and start scale.
struct Praise {
  int streak;
  const char* key;
  float scale;
};
inline constexpr std::array<Praise, 7> kPraise = {{
    {5, "nice", 1.0f},
    {10, "cool", 1.25f},
    {15, "divine", 1.5f},
    {20, "amazing", 2.0f},
    {25, "fantastic", 2.5f},
    {30, "impressive", 3.0f},
    {50, "spectacular", 4.0f},
}};

}  // namespace level_tables

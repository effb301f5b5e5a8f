// The state of one match that its rules read and write: the mode, lives and
// time, the same-colour streak, the phase of difficulty and the counts of
// balloons, among them the special balloons counted against their caps.
//
// A plain record: the rules in this folder are functions over it, and
// LevelManager keeps one and turns what the rules return into calls on the
// game flow, the pools, the sound and the screen.
#pragma once

#include "game/shared/balloon_types.h"
#include "game/shared/game_types.h"

namespace match_rules {

inline constexpr int kMaxLifes = 3;
inline constexpr int kMaxBalloonBunchInScreen = 2;
inline constexpr int kMaxBalloonArmorInScreen = 2;
inline constexpr int kMaxBalloonTimeInScreen = 1;
inline constexpr int kMaxBalloonChangerInScreen = 1;
// The theme's transparent colour slot: as the streak's colour, no streak.
inline constexpr int kNoStreakColor = 0;

struct MatchState {
  quor::GameMode game_mode = quor::GameMode::kClassic;
  int lifes = 0;
  int time_match = 0;  // seconds left

  // The streak: its colour slot (kNoStreakColor for none) and its length.
  int color_bonus = kNoStreakColor;
  int total_same_color = 0;

  // Difficulty: the row of the phase tables, a phase advance due at the next
  // spawn, and the phases advanced since the start (the balloons' speed-up).
  int current_phase = 0;
  bool change_phase = false;
  int velocity_increment = 0;
  float generation_elapsed_time = 0.0f;  // since the last spawn

  int total_balloons = 0;  // created in the match
  int balloons_in_phase = 0;
  int active_balloons = 0;  // created, not yet tapped or escaped
  int exploded_balloons = 0;

  // Special balloons against their caps. A counter falls only when its
  // balloon is tapped: one that escapes keeps its place until the next match.
  int balloons_on_screen_life = 0;
  int balloons_on_screen_time = 0;
  int balloons_on_screen_changer = 0;
  int balloons_on_screen_bunch = 0;
  int balloons_on_screen_armor = 0;
  int balloons_on_screen_bomb = 0;  // no balloon raises it

  // The previous spawn, which the next one's chances depend on.
  quor::BalloonAction last_action = quor::BalloonAction::kRegular;
  quor::BalloonSize last_size = quor::BalloonSize::kMedium;
};

// What each mode starts with and how it ends.
struct ModeRules {
  int lifes = 0;
  int time_match = 0;
  int first_phase = 0;
  bool has_clock = false;  // the time runs down (else the lives end the match)
};
ModeRules RulesOf(quor::GameMode mode);

// A new match of `mode`: every count zeroed, no streak, the mode's lives,
// time and first phase.
void PrepareMatch(MatchState& match, quor::GameMode mode);

}  // namespace match_rules

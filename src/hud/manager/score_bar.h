// The in-match score bar and what it counts: points with the new-record
// notice, the streak counter with its colour mark, the clock with its
// warning and last-seconds countdown, and the hearts. It keeps the match's
// tally (points, streaks, the records the match started from) for the
// results, which close it through the three Raise/Add steps below.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "hud/manager/hud_elements.h"
#include "platform/core/math.h"

namespace engine {
class Tweens;
}

class ScoreBar {
 public:
  // Points one step of the best streak adds to the final score.
  static constexpr int kComboValue = 10;

  explicit ScoreBar(const HudElements& ui) : ui_(ui) {}

  // At the HUD's first active step: the tally at zero and the rest scales
  // of the texts and hearts that pop, as the layout gives them.
  void Start();
  // The bar and the records' texts for a match that starts from these records.
  void ResetForNewMatch(int best_points, int best_combo);
  // The text key of the mode being played ("classic", "arcade", "challenge").
  void SetMode(std::string_view key) { game_mode_ = key; }

  void OnUpdateMatchTime(int seconds, int bonus);
  void OnPointsTaken(int value);
  // `marks`: the colour-marks switch, which shows the streak colour's shape.
  void OnCombo(int order, int color_index, bool marks);
  void OnLifeLost(int life);
  void OnLifeWon(int life);
  // The hearts keep their place in the bar; only their images are drawn or not.
  void ShowLives(bool enabled) const;
  // The fades the clock and the new-record notice run, one step each.
  void FadeCountDown(engine::Color color) const;
  void FadeNewRecord(engine::Color color) const;

  // Closing the match, in the results' order: the best streak raised to the
  // match's (true when it beat it), the streak bonus added to the points,
  // the best points raised to them (true when they beat the starting record).
  bool RaiseBestCombo();
  void AddComboBonus() { level_points_ += level_combos_max_ * kComboValue; }
  bool RaiseBestPoints();

  int32_t Points() const { return level_points_; }
  int32_t BestPoints() const { return level_best_points_; }
  int32_t StartingBestPoints() const { return level_starting_best_points_; }
  int32_t CombosMax() const { return level_combos_max_; }
  int32_t CombosCurrent() const { return level_combos_current_; }
  int32_t CombosColor() const { return level_combos_color_; }
  int32_t BestCombo() const { return level_best_combo_; }
  bool NewRecordReached() const { return new_record_reached_; }
  std::string_view Mode() const { return game_mode_; }

  // The time text: whole minutes, " :", two-digit seconds ("1 :30", "0 :09").
  // Writes into `out` and returns the used part.
  static std::string_view FormatMatchTime(int seconds, std::array<char, 24>& out);

 private:
  void ShowComboMark(int color_index, bool marks) const;
  engine::Tweens* Tweens() const;

  const HudElements& ui_;

  int32_t level_points_ = 0;
  int32_t level_best_points_ = 0;
  int32_t level_starting_best_points_ = 0;
  int32_t level_combos_max_ = 0;
  int32_t level_combos_current_ = 0;
  int32_t level_combos_color_ = -1;
  int32_t level_best_combo_ = 0;
  bool new_record_reached_ = false;
  std::string_view game_mode_;

  // Rest scales of the texts and hearts that pop.
  engine::Vec2 rt_score_points_scale_{1.0f, 1.0f};
  engine::Vec2 rt_score_combos_scale_{1.0f, 1.0f};
  engine::Vec2 rt_score_time_scale_{1.0f, 1.0f};
  engine::Vec2 rt_score_heart_scale_{1.0f, 1.0f};
};

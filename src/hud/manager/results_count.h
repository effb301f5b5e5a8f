// The results panel's count-up: its texts while the points and the best
// streak count, the buttons that come at the end, the figures the count
// works from, and the panel's own flags (closed, may be left, count skipped).
#pragma once

#include <cstdint>

#include "hud/manager/hud_elements.h"

class ScoreBar;

class ResultsCount {
 public:
  explicit ResultsCount(const HudElements& ui) : ui_(ui) {}

  // The records the match saves when the results open, taken before the
  // count changes the tally: the final points (streak bonus included) or
  // the record the match started from, whichever is larger, and the same
  // for the best streak.
  struct Records {
    int32_t points = 0;
    int32_t combo = 0;
  };
  static Records RecordsToSave(const ScoreBar& score);
  // How many tens of streak steps the record was beaten by, rounded up.
  static int32_t ComboRecordTens(int32_t combos_max, int32_t best_combo);
  // The fireworks of a points record: one per started thousand, at least
  // four more than the streak record's tens, else at most ten.
  static int32_t FireworksFor(int32_t final_points, int32_t combo_record);
  // How long the points and the streak count, in seconds.
  static float PointsSeconds(int32_t points);
  static float CombosSeconds(int32_t combos);

  // The panel opens: every count at 0, the records of the match's start
  // shown, no new-record labels, no buttons.
  void Open();
  // The count is over: the buttons come (`share` too, but not in the
  // browser) and the panel may be left.
  void Finish(bool share);
  // The panel is gone: the game flow may leave the match.
  void Close();
  // A tap or a key while it counts: the rest runs without waits or sounds.
  void Skip() { abort_resume_animation_ = true; }

  bool Closed() const { return panel_resume_is_closed_; }
  bool CanExit() const { return can_exit_resume_; }
  bool Skipped() const { return abort_resume_animation_; }

  // The counting steps.
  void ShowScorePoints(int new_score) const;
  void ShowFinalPoints(int new_score) const;
  void ShowComboPoints(int new_score, int32_t points) const;
  // A beaten record, with its label.
  void ShowComboRecord(int32_t best_combo) const;
  void ShowPointsRecord(int32_t best_points) const;

 private:
  const HudElements& ui_;
  bool panel_resume_is_closed_ = false;
  bool can_exit_resume_ = false;
  bool abort_resume_animation_ = false;
};

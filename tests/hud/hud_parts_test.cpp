// The HUD's parts on their own, without a scene: the results' figures, the
// score bar's tally as the results close it, the slide queue's order and
// the back key on each panel.
// Every element write of a part with no layout is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "hud/manager/panel_navigation.h"
#include "hud/manager/results_count.h"
#include "hud/manager/score_bar.h"
#include "hud/manager/slide_queue.h"

namespace {

struct MatchCase {
  int points;
  int streak;  // the match's best streak
  int best_points;
  int best_combo;
  // What the results make of it.
  float points_seconds;
  float combo_seconds;
  int combo_record;
  int final_points;
  int fireworks;  // 0: no points record
};

void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << c.points << " points streak " << c.streak << " over " << c.best_points << " and "
      << c.best_combo;
}

class ResultsFigures : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ResultsFigures, FollowTheMatchAndItsRecords) {
  const MatchCase c = GetParam();
  const HudElements no_layout;
  ScoreBar score(no_layout);
  score.Start();
  score.ResetForNewMatch(c.best_points, c.best_combo);
  score.OnPointsTaken(c.points);
  for (int order = 1; order <= c.streak; ++order)
    score.OnCombo(order, 3, false);
  ASSERT_EQ(score.CombosMax(), c.streak >= 2 ? c.streak : 0);

  // Saved as the results open, before the count changes the tally.
  const ResultsCount::Records saved = ResultsCount::RecordsToSave(score);
  EXPECT_EQ(saved.points, std::max(c.final_points, c.best_points));
  EXPECT_EQ(saved.combo, std::max(score.CombosMax(), c.best_combo));

  EXPECT_FLOAT_EQ(ResultsCount::PointsSeconds(score.Points()), c.points_seconds);
  EXPECT_FLOAT_EQ(ResultsCount::CombosSeconds(score.CombosMax()), c.combo_seconds);
  const int tens = ResultsCount::ComboRecordTens(score.CombosMax(), score.BestCombo());
  EXPECT_EQ(tens, c.combo_record);
  EXPECT_EQ(score.RaiseBestCombo(), c.combo_record > 0);
  EXPECT_EQ(score.BestCombo(), std::max(score.CombosMax(), c.best_combo));
  score.AddComboBonus();
  EXPECT_EQ(score.Points(), c.final_points);
  const bool record = score.RaiseBestPoints();
  EXPECT_EQ(record, c.fireworks > 0);
  EXPECT_EQ(score.BestPoints(), std::max(c.final_points, c.best_points));
  if (record) {
    EXPECT_EQ(ResultsCount::FireworksFor(score.Points(), tens), c.fireworks);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Matches, ResultsFigures,
    ::testing::Values(
        // Both records beaten: 2500 + 7 x 10; ceiling(2.57) = 3 raised to 1 + 4.
        MatchCase{2500, 7, 2000, 5, 2.5f, 1.0f, 1, 2570, 5},
        // Twelve thousands lowered to ten.
        MatchCase{12000, 0, 100, 0, 3.0f, 1.0f, 0, 12000, 10},
        // A streak record of 80 over none: 8 tens; 5 thousands raised to 12 ...
        MatchCase{4200, 80, 0, 0, 3.0f, 3.0f, 8, 5000, 12},
        // ... but 15 is not below 12, and is lowered to ten.
        MatchCase{14200, 80, 0, 0, 3.0f, 3.0f, 8, 15000, 10},
        // No record: no fireworks; an empty match still counts for a second.
        MatchCase{0, 0, 300, 4, 1.0f, 1.0f, 0, 0, 0},
        MatchCase{300, 3, 300, 4, 1.0f, 1.0f, 0, 330, 4}));

HudAnimation SlideTo(float x) {
  HudAnimation slide;
  slide.to = {x, 0.0f};
  slide.time = 0.5f;
  return slide;
}

TEST(SlideQueue, RunsSlidesOneAtATimeInOrderAndDropsTheTwentyFirst) {
  SlideQueue queue;
  EXPECT_TRUE(queue.Idle());
  EXPECT_EQ(queue.Begin(), nullptr);
  for (int i = 0; i < SlideQueue::kSlots; ++i)
    EXPECT_TRUE(queue.Store(SlideTo(static_cast<float>(i))));
  EXPECT_FALSE(queue.Store(SlideTo(99.0f)));

  for (int i = 0; i < SlideQueue::kSlots; ++i) {
    const HudAnimation* slide = queue.Begin();
    ASSERT_NE(slide, nullptr) << i;
    EXPECT_EQ(slide->to.x, static_cast<float>(i));
    EXPECT_TRUE(queue.Running());
    EXPECT_EQ(queue.Begin(), nullptr) << "a second slide while one runs";
    if (i == 0) {
      EXPECT_FALSE(queue.Store(SlideTo(99.0f))) << "the running slide keeps its slot";
    }
    queue.End();
    if (i == 0) {
      EXPECT_TRUE(queue.Store(SlideTo(20.0f)));
    }
    EXPECT_FALSE(queue.Running());
  }
  // The one stored in the first freed slot has waited its turn.
  const HudAnimation* last = queue.Begin();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->to.x, 20.0f);
  EXPECT_FALSE(queue.Idle());
  queue.End();
  EXPECT_TRUE(queue.Idle());
}

TEST(PanelNavigation, TheBackKeyActsOnTheCurrentPanel) {
  using Back = PanelNavigation::Back;
  const struct {
    MenuPanel panel;
    bool can_pause;
    float paused_for;
    Back back;
  } cases[] = {
      {MenuPanel::kMain, false, 0.0f, Back::kExitDialog},
      {MenuPanel::kInGame, false, 0.0f, Back::kNothing},  // the start texts still run
      {MenuPanel::kInGame, true, 0.0f, Back::kPause},
      {MenuPanel::kSettings, false, 0.0f, Back::kSettingsBack},
      {MenuPanel::kCredits, false, 0.0f, Back::kCreditsBack},
      {MenuPanel::kLanguage, false, 0.0f, Back::kLanguageBack},
      {MenuPanel::kResume, false, 0.0f, Back::kResumeBack},
      {MenuPanel::kThemes, false, 0.0f, Back::kThemesBack},
      {MenuPanel::kInPause, true, 0.99f, Back::kNothing},
      {MenuPanel::kInPause, true, 1.0f, Back::kContinue},
      {MenuPanel::kNone, true, 5.0f, Back::kNothing},  // between panels, the loading screen
  };
  for (const auto& c : cases) {
    PanelNavigation nav;
    nav.SetCurrent(c.panel);
    nav.RestartPauseClock();
    nav.Tick(c.paused_for);
    EXPECT_EQ(nav.OnBack(c.can_pause), c.back) << static_cast<int>(c.panel) << " " << c.paused_for;
  }
}

}  // namespace

// The results panel as a player meets it at the end of a Classic match
// played by taps: a record's fireworks over the panel and in the shared
// picture, and a tap during the count-up landing every number on its final
// value.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "balloon_targets.h"
#include "game/balloon/balloon_script.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "hud_window.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/sprite_renderer.h"
#include "social/sharing/social_manager.h"

namespace engine {
namespace {

int Luma(const uint8_t* p) {
  return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
}

class ResultsWindow : public HudWindowTest {
 protected:
  void SetUp() override {
    follow_focus_ = false;
    GameWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SaveOfAPlayerPastTheTutorial();
  }

  void TapBalloon(SceneObject& balloon) { Tap(camera().WorldToScreenPoint(BodyPoint(balloon))); }
  // Pops balloons until `done`: with `pairs`, only two of one colour in view
  // at once, one after the other, for a streak.
  bool PopUntil(double seconds, const std::function<bool()>& done, bool pairs) {
    return RunFor(seconds, [&] {
      if (done() || game().state_game() != StateGame::kPlaying) return done();
      for (int colour = pairs ? 0 : -1; colour < (pairs ? 8 : 0); ++colour) {
        SceneObject* first = BalloonOnScreen(camera(), colour);
        SceneObject* second = first && pairs ? BalloonOnScreen(camera(), colour, first) : nullptr;
        if (!first || (pairs && !second)) continue;
        // The game's clock holds while they are tapped: on a loaded machine a
        // slow frame would carry a fast balloon away from where it was aimed.
        backend_->HoldTime(true);
        TapBalloon(*first);
        if (second && second->ActiveInHierarchy()) TapBalloon(*second);
        backend_->HoldTime(false);
        break;
      }
      return done();
    });
  }
  ::testing::AssertionResult ToResults() {
    if (!RunFor(90.0, [&] { return game().state_game() == StateGame::kInResumeScore; }))
      return ::testing::AssertionFailure() << "the match did not end";
    return ::testing::AssertionSuccess();
  }
  int FireworksParticles() {
    int n = 0;
    for (int i = PoolManager::kMinPSFireworksIndex; i < PoolManager::kMaxPSFireworksIndex; ++i) {
      const SceneObject* o = PoolManager::instance->ParticleSystemSlot(i).object_;
      const auto* ps = o ? o->GetComponent<ParticleSystem>() : nullptr;
      n += ps ? ps->ParticleCount() : 0;
    }
    return n;
  }
  // Pixels of `box` (its upper `share`) that `lit` shows much brighter than `plain`.
  static int Brighter(const Picture& lit, const Picture& plain, Rect box, float share) {
    int n = 0;
    for (int y = static_cast<int>(box.y + box.height * (1.0f - share));
         y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        if (x < 0 || y < 0 || x >= lit.width || y >= lit.height) continue;
        n += Luma(lit.At(x, y)) - Luma(plain.At(x, y)) > 40 ? 1 : 0;
      }
    }
    return n;
  }
};

TEST_F(ResultsWindow, ARecordsFireworksShowOverThePanelAndInTheSharedPicture) {
  PlayerPrefsManager::saved_game_data().best_score_classic = 1;  // any score beats it
  ASSERT_TRUE(ToMainMenu());
  TapOn("ButtonMainMenu_Classic");
  ASSERT_TRUE(RunFor(20.0, [&] { return game().state_game() == StateGame::kPlaying; }));
  ASSERT_TRUE(PopUntil(
      30.0, [&] { return hud().LevelPoints() > 1; }, false))
      << "no balloon popped";
  ASSERT_TRUE(ToResults());

  // Right after the picture for sharing is taken (after the last firework
  // went off), while the fireworks burst over the panel.
  const auto shared = engine_->device().PersistentDataPath() / SocialManager::FileNameImg();
  ASSERT_TRUE(RunFor(15.0, [&] { return std::filesystem::exists(shared); }))
      << "no picture for sharing";
  Frames();
  ASSERT_GT(FireworksParticles(), 40) << "no fireworks after the record";
  const Picture bursting = Screenshot("results_fireworks.png");
  // Once they are over and the buttons are shown: the panel alone.
  ASSERT_TRUE(RunFor(
      10.0, [&] { return FireworksParticles() == 0 && Find("ButtonResume_Retry").activeSelf(); }));
  Frames(5);
  const Picture calm = Screenshot("results_after_fireworks.png");
  const Rect panel = ScreenBox("Panel_ResumeMatch");
  // The buttons come in the lower part; the rest of the panel holds still.
  const int lit = Brighter(bursting, calm, panel, 0.7f);
  std::printf("fireworks: %d pixels lit over the panel\n", lit);
  EXPECT_GT(lit, 300);

  // The picture the share button sends was taken with the fireworks in it.
  const Picture picture = ReadPng(shared);
  ASSERT_FALSE(picture.rgba.empty()) << shared;
  const auto kept = std::filesystem::current_path() / "game_screenshots" / "results_shared.png";
  std::filesystem::copy_file(shared, kept, std::filesystem::copy_options::overwrite_existing);
  std::printf("shared picture: %s\n", kept.c_str());
  const int in_shared = Brighter(picture, calm, panel, 0.7f);
  std::printf("fireworks: %d pixels lit in the shared picture\n", in_shared);
  EXPECT_GT(in_shared, 300);
}

TEST_F(ResultsWindow, ATapDuringTheCountUpLeavesTheFinalScoreOnScreen) {
  PlayerPrefsManager::saved_game_data().best_score_classic = 100000;  // no record
  ASSERT_TRUE(ToMainMenu());
  TapOn("ButtonMainMenu_Classic");
  ASSERT_TRUE(RunFor(20.0, [&] { return game().state_game() == StateGame::kPlaying; }));
  // A streak: two balloons of one colour in a row, in a sky crowded as late
  // in a match (which also ends it sooner); a match that brings no streak
  // is retried from its results.
  bool streak = false;
  for (int match = 0; match < 5 && !streak; ++match) {
    if (match > 0) {
      ASSERT_TRUE(RunFor(10.0, [&] { return WhollyOnScreen("ButtonResume_Retry"); }));
      TapOn("ButtonResume_Retry");
      ASSERT_TRUE(RunFor(20.0, [&] { return game().state_game() == StateGame::kPlaying; }));
    }
    LevelManager::instance->SetPhase(8);
    streak = PopUntil(
        40.0, [&] { return hud().LevelCombosMax() >= 1; }, true);
    if (!streak) {
      ASSERT_TRUE(ToResults());
    }
  }
  ASSERT_TRUE(streak) << "no streak of two in five matches";
  const int combos = hud().LevelCombosMax();
  ASSERT_TRUE(ToResults());
  const int points = hud().LevelPoints();
  std::printf("match: %d points, best combo %d\n", points, combos);

  // A tap while the points count.
  ASSERT_TRUE(RunFor(2.0, [&] { return PanelIn("Panel_ResumeMatch"); }));
  Tap({270.0f, 480.0f});
  ASSERT_TRUE(RunFor(10.0, [&] { return Find("ButtonResume_Retry").activeSelf(); }));
  Frames(30);  // every tween of the count has run out
  const Picture shown = Screenshot("results_after_tap.png");
  const int final_score = points + combos * HudManager::kComboValue;
  EXPECT_EQ(hud().LevelPoints(), final_score);

  // The same panel with the final score written in by hand: not a pixel differs.
  Find("TextMP_Resume_FinalScore").GetComponent<TextLabel>()->SetText(std::to_string(final_score));
  const Picture expected = Screenshot("results_final_score.png");
  const Rect box = ScreenBox("TextMP_Resume_FinalScore");
  int differ = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      const uint8_t* a = shown.At(x, y);
      const uint8_t* b = expected.At(x, y);
      differ += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30 ? 1 : 0;
    }
  }
  EXPECT_EQ(differ, 0) << "the final score on screen is not " << final_score;
}

}  // namespace
}  // namespace engine

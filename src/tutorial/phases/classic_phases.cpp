// Classic's three lessons: tap a balloon, never tap a skull, and do not let
// balloons get away. Each waits as long as the player needs: a phase goes on
// only after a tap (or the back key) made once it has asked for one.
#include "game/balloon/balloon_script.h"
#include "platform/scene/scene_object.h"
#include "tutorial/controller/tutorial.h"

using engine::NextFrame;
using engine::WaitSeconds;
using quor::TextGradient;

engine::Sequence Tutorial::StartClassicPhase0() {
  state_ = State::kIdle;
  ClearTexts();
  co_await WaitSeconds(1.0f);

  MoveIn();
  co_await WaitSeconds(0.5f);

  Header(TextGradient::kPointsPositive);
  OnStartMessageBar();
  GenerateBalloon_Regular(0);
  co_await WaitSeconds(0.5f);

  ShowHand(true);
  AskForTap();
  co_await WaitForTap();

  // The balloon pops as if the player had hit it, scored by the match rules.
  key_pressed_ = false;
  if (BalloonScript* balloon = BalloonAt(0)) balloon->OnBalloonTapped();
  ShowHand(false);
  co_await WaitSeconds(1.0f);

  ClearTexts();
  HandOver();
  co_await NextFrame();
}

engine::Sequence Tutorial::StartClassicPhase1() {
  state_ = State::kIdle;
  Header(TextGradient::kPointsNegative);
  co_await WaitSeconds(0.5f);

  GenerateBalloon_Skull(0);
  ShowCrossOnSkull();
  AskForTap();
  co_await WaitForTap();

  Punish(quor::SoundEffect::kBalloonDeath);
  co_await WaitSeconds(1.0f);

  key_pressed_ = false;
  if (cross_left_) cross_left_->SetActive(false);
  ClearTexts();
  HandOver();
  balloon_out_[1] = false;
  balloon_out_[2] = false;
  co_await NextFrame();
}

engine::Sequence Tutorial::StartClassicPhase2() {
  state_ = State::kIdle;
  Header(TextGradient::kPointsNegative);
  co_await WaitSeconds(0.5f);

  GenerateBalloon_Regular(1);
  GenerateBalloon_Regular(2);
  AskForTap();

  // Each balloon counts as gone once above its own height; the smaller one
  // is marked lower, where it still shows whole under the score bar.
  for (;;) {
    if (balloon_out_[1] && balloon_out_[2]) break;
    const BalloonScript* left = BalloonAt(1);
    if (!balloon_out_[1] && left && left->transform().position.y > kEscapeHeightLeft) {
      balloon_out_[1] = true;
      MarkEscape(1, cross_left_);
    }
    const BalloonScript* right = BalloonAt(2);
    if (!balloon_out_[2] && right && right->transform().position.y > kEscapeHeightRight) {
      balloon_out_[2] = true;
      MarkEscape(2, cross_right_);
    }
    co_await WaitSeconds(kTapPoll);
  }

  // Taps made while the balloons rose count: the flag was cleared above.
  co_await WaitForTap();

  key_pressed_ = false;
  if (cross_left_) cross_left_->SetActive(false);
  if (cross_right_) cross_right_->SetActive(false);
  ClearTexts();
  co_await WaitSeconds(1.0f);

  MoveOut();
  current_phase_ += 1;
  StopMessageBar();
  state_ = State::kWorking;
  co_await NextFrame();
}

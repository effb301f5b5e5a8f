// The lessons of the two timed modes. Arcade: a skull costs time, and the
// match lasts 60 seconds. Challenge: play better and faster, for 90 seconds.
#include "platform/scene/scene_object.h"
#include "tutorial/controller/tutorial.h"

using engine::NextFrame;
using engine::WaitSeconds;
using quor::TextGradient;

engine::Sequence Tutorial::StartArcadePhase0() {
  state_ = State::kIdle;
  ClearTexts();
  co_await WaitSeconds(1.0f);

  MoveIn();
  co_await WaitSeconds(0.5f);

  Header(TextGradient::kPointsNegative);
  OnStartMessageBar();
  GenerateBalloon_Skull(0);
  ShowCrossOnSkull();
  AskForTap();
  co_await WaitForTap();

  Punish(quor::SoundEffect::kBalloonFail);
  if (cross_left_) cross_left_->SetActive(false);
  co_await WaitSeconds(1.0f);

  ClearTexts();
  key_pressed_ = false;
  HandOver();
  co_await NextFrame();
}

engine::Sequence Tutorial::StartArcadePhase1() {
  return LastTimedPhase();
}

engine::Sequence Tutorial::StartChallengePhase0() {
  state_ = State::kIdle;
  ClearTexts();
  co_await WaitSeconds(1.0f);

  MoveIn();
  co_await WaitSeconds(0.5f);

  Header(TextGradient::kPointsPositive);
  AskForTap();
  OnStartMessageBar();
  co_await WaitForTap();

  key_pressed_ = false;
  ClearTexts();
  HandOver();
  co_await NextFrame();
}

engine::Sequence Tutorial::StartChallengePhase1() {
  return LastTimedPhase();
}

// The instruction comes from the mode's own row: "60 seconds" or "90 seconds".
engine::Sequence Tutorial::LastTimedPhase() {
  state_ = State::kIdle;
  Header(TextGradient::kMegaPoints);
  co_await WaitSeconds(0.5f);

  AskForTap();
  co_await WaitForTap();

  key_pressed_ = false;
  ClearTexts();
  co_await WaitSeconds(0.5f);

  MoveOut();
  current_phase_ += 1;
  StopMessageBar();
  state_ = State::kWorking;
  co_await NextFrame();
}

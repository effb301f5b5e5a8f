/*
 * Animates the hand by computing each pose afresh from the rest pose that Attach captured, so no
 * error builds up over the cycles. Attach comes first; Show restarts the cycle and Step advances
 * it.
 */
#include "tutorial/controller/hand_pointing.h"

#include <cmath>

#include "platform/motion/ease.h"
#include "platform/scene/scene_object.h"

void HandPointing::Attach(engine::SceneObject* hand, engine::Vec2 points_at) {
  hand_ = hand;
  points_at_ = points_at;
  if (!hand_) return;
  rest_position_ = hand_->transform.position;
  rest_scale_ = hand_->transform.scale;
  Show(false);
}

void HandPointing::Show(bool shown, const engine::Vec3* target) {
  shown_ = shown;
  // Hiding drops the target, so the Pose call below returns the hand to its exact rest place.
  target_ = shown ? target : nullptr;
  time_ = 0.0f;
  if (!hand_) return;
  Pose(0.0f);
  hand_->SetActive(shown);
}

void HandPointing::Step(float dt) {
  if (!shown_ || !hand_) return;
  // The wrap keeps the remainder: 0.98 plus 0.05 gives 0.03.
  time_ = std::fmod(time_ + dt, kCycleSeconds);
  Pose(PressAt(time_));
}

float HandPointing::PressAt(float t) {
  // A quick press over the first fifth, a hold, a slow lift, then a rest.
  const float u = t / kCycleSeconds;
  if (u < 0.2f) return engine::EaseValue(engine::Ease::kInSine, u / 0.2f);
  if (u < 0.3f) return 1.0f;
  if (u < 0.7f) return 1.0f - engine::EaseValue(engine::Ease::kInSine, (u - 0.3f) / 0.4f);
  return 0.0f;
}

void HandPointing::Pose(float press) {
  engine::Vec2 follow;
  if (target_) follow = target_->xy() - points_at_;
  hand_->transform.position = {rest_position_.x + follow.x + kPressTravel.x * press,
                               rest_position_.y + follow.y + kPressTravel.y * press,
                               rest_position_.z};
  // A full press gives 1 + (0.88 - 1) * 1 = 0.88.
  const float s = 1.0f + (kPressScale - 1.0f) * press;
  hand_->transform.scale = {rest_scale_.x * s, rest_scale_.y * s, rest_scale_.z};
}

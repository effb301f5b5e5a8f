// The queue every sliding panel moves through: a fixed ring of slots, each
// holding one stored slide, run strictly one after another. Storing never
// allocates; when every slot holds a slide still to run, a new one is
// dropped and its panel stays where it is.
#pragma once

#include <array>

#include "platform/core/math.h"
#include "themes/record/theme_types.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

// One queued panel slide.
struct HudAnimation {
  engine::SceneObject* go = nullptr;    // whose tweens start and stop
  engine::RectTransform* rt = nullptr;  // whose anchored position moves
  engine::Vec2 from;
  engine::Vec2 to;
  float time = 0.0f;
  quor::SoundEffect sound = quor::SoundEffect::kMenuIn;
  bool in_use = false;
};

class SlideQueue {
 public:
  static constexpr int kSlots = 20;

  // Keeps `slide` in the first free slot from the one that runs next;
  // false when every slot is taken and it was dropped.
  bool Store(const HudAnimation& slide);
  // The slide to start now: the next slot's, when no slide is running and
  // one waits there; it is running from then on. Null otherwise.
  const HudAnimation* Begin();
  // The running slide's panel to `position`.
  void Move(engine::Vec2 position) const;
  // Frees the running slide's slot and moves on to the next one; returns the
  // panel whose tweens are to stop.
  engine::SceneObject* End();

  // No slide running and none waiting to.
  bool Idle() const;
  bool Running() const { return !current_alive_finished_; }

 private:
  std::array<HudAnimation, kSlots> hud_animation_queue_{};
  int anim_queue_index_ = 0;  // the slot that runs next
  engine::RectTransform* current_alive_rt_ = nullptr;
  bool current_alive_finished_ = true;
};

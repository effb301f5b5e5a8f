/*
 * Runs stored panel slides one at a time from a fixed ring. Store fills a free slot, Begin hands
 * out the one at the ring's index, Move places its panel, and End frees the slot and steps the
 * index on. Each Begin that returns a slide needs its End before the next can start; until then
 * the slot stays in use, so Store cannot overwrite it.
 */
#include "hud/manager/slide_queue.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

bool SlideQueue::Store(const HudAnimation& slide) {
  int index = anim_queue_index_;
  for (int looked = 0; looked < kSlots; ++looked) {
    HudAnimation& slot = hud_animation_queue_[static_cast<std::size_t>(index)];
    if (!slot.in_use) {
      slot = slide;
      slot.in_use = true;
      return true;
    }
    // Wraps round: from index 18 the search looks at 18, 19, 0, 1.
    index = (index + 1) % kSlots;
  }
  return false;
}

const HudAnimation* SlideQueue::Begin() {
  if (!current_alive_finished_) return nullptr;
  const HudAnimation& slot = hud_animation_queue_[static_cast<std::size_t>(anim_queue_index_)];
  if (!slot.in_use) return nullptr;
  current_alive_finished_ = false;
  current_alive_rt_ = slot.rt;
  return &slot;
}

void SlideQueue::Move(engine::Vec2 position) const {
  if (current_alive_rt_) current_alive_rt_->anchored_position = position;
}

engine::SceneObject* SlideQueue::End() {
  HudAnimation& slot = hud_animation_queue_[static_cast<std::size_t>(anim_queue_index_)];
  slot.in_use = false;
  anim_queue_index_ = (anim_queue_index_ + 1) % kSlots;
  current_alive_finished_ = true;
  return slot.go;
}

bool SlideQueue::Idle() const {
  return current_alive_finished_ &&
         std::none_of(hud_animation_queue_.begin(), hud_animation_queue_.end(),
                      [](const HudAnimation& a) { return a.in_use; });
}

// The bookkeeping shared by the motion module's slot pools (tweens, delayed
// calls): slots live in a deque so growing never moves one whose callback is
// running, the free list hands out the lowest new slot first, and a high mark
// (one past the highest slot in use) bounds every loop over the slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/motion/motion_log.h"

namespace engine {

// Grows `slots` to `reserved` slots the first time and doubles it after that,
// pushing the new slots onto `free`; every growth past the reserve logs one
// line naming `what` ("tween", "call").
template <class Slot>
void GrowSlots(std::deque<Slot>& slots, std::vector<std::uint32_t>& free, std::size_t reserved,
               const char* what) {
  const std::size_t old_size = slots.size();
  const std::size_t new_size = old_size == 0 ? reserved : old_size * 2;
  slots.resize(new_size);
  free.reserve(new_size);
  for (std::size_t i = new_size; i > old_size; --i)
    free.push_back(static_cast<std::uint32_t>(i - 1));
  if (old_size != 0) {
    MotionLog(std::string("motion: ") + what + " slots grew from " + std::to_string(old_size) +
              " to " + std::to_string(new_size));
  }
}

// Puts slot `index` back on the free list; once no slot is in use the high
// mark drops to 0. The caller has already cleared the slot's fields.
inline void ReturnSlot(std::size_t index, std::vector<std::uint32_t>& free, std::size_t& used,
                       std::size_t& high) {
  --used;
  free.push_back(static_cast<std::uint32_t>(index));
  if (used == 0) high = 0;
}

// Ends a slot that was stopped from outside: `release` runs at once, unless
// one of the slot's callbacks is running, in which case it is left in the
// `ended` state and released by the loop once that callback returns.
template <class Slot, class Release>
void ReleaseUnlessBusy(Slot& slot, decltype(Slot::state) ended, Release release) {
  if (slot.busy) {
    slot.state = ended;
  } else {
    release();
  }
}

// Lowers the high mark past the free slots at the top of the pool.
template <class Slot>
void TrimHighMark(const std::deque<Slot>& slots, std::size_t& high) {
  while (high > 0 && slots[high - 1].state == decltype(Slot::state)::kFree)
    --high;
}

}  // namespace engine

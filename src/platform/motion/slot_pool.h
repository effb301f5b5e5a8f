// The growth step shared by the motion module's slot pools (tweens, delayed
// calls): slots live in a deque so growing never moves one whose callback is
// running, and the free list hands out the lowest new slot first.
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

}  // namespace engine

// The match clock's count of whole seconds from frame deltas. The time past a
// counted second carries into the next one, so the count keeps pace with play
// at any frame rate; a frame delta never reaches a second (the engine clamps
// it), so a frame completes at most one.
#pragma once

namespace match_clock {

// Frame deltas arrive rounded to float, so a second's worth of them can add
// up to a hair under one (100 deltas of 1/100 s do); a second is complete
// within this much of it.
inline constexpr double kTolerance = 1e-4;

// Adds one frame to `elapsed` (the time since the last counted second) and
// returns true when that completes a second, leaving the remainder.
inline bool AdvanceOneSecond(double& elapsed, float frame_delta) {
  elapsed += frame_delta;
  if (elapsed < 1.0 - kTolerance) return false;
  elapsed -= 1.0;
  return true;
}

}  // namespace match_clock

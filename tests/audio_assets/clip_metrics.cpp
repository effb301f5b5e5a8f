/*
 * Measures decoded clips: their overall peak and level, and how well the last samples join the
 * first when the clip loops. MeasureSeam pairs each seam figure with a yardstick taken from the
 * same clip: the step across the seam with the steps near both ends, and the level change across
 * it with the changes between neighbouring windows inside. Levels inside the seam report come from
 * WindowDb.
 */
#include "clip_metrics.h"

#include <algorithm>
#include <cmath>

namespace {

double WindowDb(const DecodedClip& clip, size_t first_frame, size_t frames) {
  double sum = 0.0;
  const auto ch = static_cast<size_t>(clip.channels);
  for (size_t f = first_frame; f < first_frame + frames; ++f)
    for (size_t c = 0; c < ch; ++c) {
      const double s = clip.samples[f * ch + c];
      sum += s * s;
    }
  const double rms = std::sqrt(sum / static_cast<double>(frames * ch));
  return 20.0 * std::log10(std::max(rms, 1e-4));  // floor at -80 dB: silence is silence
}

}  // namespace

double PeakOf(const DecodedClip& clip) {
  double peak = 0.0;
  for (float s : clip.samples)
    peak = std::max(peak, static_cast<double>(std::fabs(s)));
  return peak;
}

double RmsDbOf(const DecodedClip& clip) {
  double sum = 0.0;
  for (float s : clip.samples)
    sum += static_cast<double>(s) * s;
  // The divisor is at least 1, so an empty clip reads as -180 dB instead of dividing zero by zero.
  const double rms = std::sqrt(sum / static_cast<double>(std::max<size_t>(clip.samples.size(), 1)));
  return 20.0 * std::log10(std::max(rms, 1e-9));
}

SeamReport MeasureSeam(const DecodedClip& clip, double window_seconds) {
  SeamReport r;
  const auto ch = static_cast<size_t>(clip.channels);
  const size_t frames = clip.Frames();
  if (frames < 4 || ch == 0) return r;
  const auto window = std::max<size_t>(1, static_cast<size_t>(window_seconds * clip.sample_rate));
  // Whole windows only: 10 frames with a window of 4 give 2, so frames 8 and 9 count in the
  // closing seam window (6 to 9) but in no interior one.
  const size_t windows = frames / window;
  if (windows < 2) return r;
  for (size_t c = 0; c < ch; ++c) {
    auto at = [&](size_t f) { return static_cast<double>(clip.samples[f * ch + c]); };
    r.seam_step = std::max(r.seam_step, std::fabs(at(0) - at(frames - 1)));
    for (size_t f = 1; f < window; ++f) {
      r.nearby_step = std::max(r.nearby_step, std::fabs(at(f) - at(f - 1)));
      r.nearby_step = std::max(r.nearby_step, std::fabs(at(frames - f) - at(frames - f - 1)));
    }
  }
  r.seam_jump_db = std::fabs(WindowDb(clip, 0, window) - WindowDb(clip, frames - window, window));
  double previous = WindowDb(clip, 0, window);
  for (size_t w = 1; w < windows; ++w) {
    const double level = WindowDb(clip, w * window, window);
    r.interior_jump_db = std::max(r.interior_jump_db, std::fabs(level - previous));
    previous = level;
  }
  return r;
}

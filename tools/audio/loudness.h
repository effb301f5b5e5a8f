// Loudness as listeners hear it (ITU-R BS.1770-4, the measure behind EBU R128
// and every streaming service's level): K-weighted mean square over 400 ms
// blocks overlapping by 75 %, gated at -70 LUFS and 10 LU under the ungated
// mean, in LUFS. Used by the bake to mix clips by loudness rather than by
// peak, and by the tests that listen to the game's output.
//
// A clip shorter than one block (a pop, a click) is measured as one block
// over its whole length, so a short sound is heard at the level it has while
// it sounds.
#pragma once

#include <span>
#include <vector>

namespace audio {

// Channels of equal length at `sample_rate`; channels weigh 1 each (left,
// right or mono, as BS.1770 counts them). -inf for silence.
double IntegratedLoudness(const std::vector<std::vector<float>>& channels, int sample_rate);

// Interleaved frames, as a wave file holds them.
double IntegratedLoudnessInterleaved(std::span<const float> samples, int channels, int sample_rate);

}  // namespace audio

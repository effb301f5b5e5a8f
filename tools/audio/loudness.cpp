/*
 * Measures a clip's loudness by filtering each channel, summing the squares across channels and
 * averaging them over overlapping blocks. Quiet blocks are then dropped by two gates, the second
 * placed relative to the mean that the first one leaves. Averages are taken on linear power, and
 * LUFS serve only for the comparisons and the result. The interleaved variant splits its samples
 * into channels and runs the same measurement.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace audio {
namespace {

// The coefficients are already divided by a0. The functions below fill them by position, so the
// member order matters. In Step, z1 needs the old z2 and must be updated first.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double z1 = 0.0, z2 = 0.0;
  double Step(double x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
};

// The two K-weighting stages (a high shelf of +4 dB modelling the head, then
// a high-pass at 38 Hz), derived for any sample rate from the analogue
// prototype of BS.1770's 48 kHz coefficients, as libebur128 does.
Biquad HighShelf(double fs) {
  constexpr double kF0 = 1681.974450955533, kGainDb = 3.999843853973347, kQ = 0.7071752369554196;
  // The tangent pre-warps the corner frequency for the bilinear transform, so it lands at the same
  // pitch at any sample rate.
  const double k = std::tan(std::numbers::pi * kF0 / fs);
  const double vh = std::pow(10.0, kGainDb / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double a0 = 1.0 + k / kQ + k * k;
  return {(vh + vb * k / kQ + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / kQ + k * k) / a0,
          2.0 * (k * k - 1.0) / a0, (1.0 - k / kQ + k * k) / a0};
}

Biquad HighPass(double fs) {
  constexpr double kF0 = 38.13547087602444, kQ = 0.5003270373238773;
  const double k = std::tan(std::numbers::pi * kF0 / fs);
  const double a0 = 1.0 + k / kQ + k * k;
  // The numerator sums to zero, so a constant offset adds nothing to the loudness once the filter
  // has settled.
  return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kQ + k * k) / a0};
}

double ToLufs(double power) {
  return power > 0.0 ? -0.691 + 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity();
}

}  // namespace

double IntegratedLoudness(const std::vector<std::vector<float>>& channels, int sample_rate) {
  if (channels.empty() || channels[0].empty() || sample_rate <= 0) {
    return -std::numeric_limits<double>::infinity();
  }
  const size_t frames = channels[0].size();
  // K-weighted squares, summed over the channels.
  std::vector<double> squares(frames, 0.0);
  for (const std::vector<float>& channel : channels) {
    // Each channel gets fresh filters, so no state leaks from one into the next.
    Biquad shelf = HighShelf(sample_rate), pass = HighPass(sample_rate);
    for (size_t i = 0; i < std::min(frames, channel.size()); ++i) {
      const double k = pass.Step(shelf.Step(channel[i]));
      squares[i] += k * k;
    }
  }
  // Prefix sums give every block's mean in one pass.
  std::vector<double> prefix(frames + 1, 0.0);
  for (size_t i = 0; i < frames; ++i)
    prefix[i + 1] = prefix[i] + squares[i];
  // At 44100 Hz a block is 17640 samples and a step 4410, so one second gives 7 blocks. The
  // minimum step of 1 keeps the loop moving for clips under four samples.
  const size_t block = std::min(frames, static_cast<size_t>(0.4 * sample_rate));
  const size_t step = std::max<size_t>(1, block / 4);
  std::vector<double> powers;
  for (size_t start = 0; start + block <= frames; start += step)
    powers.push_back((prefix[start + block] - prefix[start]) / static_cast<double>(block));

  // Returns zero power when no block passes the gate.
  auto gated_mean = [&](double floor_lufs) {
    double sum = 0.0;
    size_t n = 0;
    for (double p : powers) {
      if (ToLufs(p) > floor_lufs) {
        sum += p;
        ++n;
      }
    }
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  const double absolute = gated_mean(-70.0);
  if (absolute <= 0.0) return -std::numeric_limits<double>::infinity();
  // With blocks at -20 and -60 LUFS the first mean is about -23, the gate falls at -33, and the
  // result is -20. The loudest block is never below the mean, so this second gate cannot drop
  // everything.
  return ToLufs(gated_mean(ToLufs(absolute) - 10.0));
}

double IntegratedLoudnessInterleaved(std::span<const float> samples, int channels,
                                     int sample_rate) {
  if (channels <= 0) return -std::numeric_limits<double>::infinity();
  // The integer division drops an incomplete last frame: 7 stereo samples make 3 frames.
  const size_t frames = samples.size() / static_cast<size_t>(channels);
  std::vector<std::vector<float>> split(static_cast<size_t>(channels), std::vector<float>(frames));
  for (size_t i = 0; i < frames; ++i)
    for (size_t c = 0; c < split.size(); ++c)
      split[c][i] = samples[i * split.size() + c];
  return IntegratedLoudness(split, sample_rate);
}

}  // namespace audio

/*
 * Generates and shapes sound one sample at a time, then sets the level of finished channels.
 * Oscillators, noise, filters and delay lines carry state from one sample to the next, so they
 * must be fed in time order, whereas the envelope is computed from the time alone. Echo and reverb
 * run over whole buffers without lengthening them. The loudness pass alternates measuring, scaling
 * and limiting, because each limiting changes what was measured.
 */
#include "dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "loudness.h"

namespace audio {

Wave ParseWave(const std::string& name) {
  if (name == "sine") return Wave::kSine;
  if (name == "triangle") return Wave::kTriangle;
  if (name == "square") return Wave::kSquare;
  if (name == "saw") return Wave::kSaw;
  if (name == "noise") return Wave::kNoise;
  throw std::runtime_error("unknown wave \"" + name + "\"");
}

// A xorshift step, then the top 53 bits, which a double holds exactly, scaled to [0, 2) and
// shifted down by 1. A zero state would stay zero for ever; the constructor's + 1 prevents that
// for seed 0.
double Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<double>(state_ >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

namespace {

// Smooths the jump of a naive edge at phase t (in cycles) for increment dt.
double PolyBlep(double t, double dt) {
  // Just after the edge this is -(1 - t/dt)^2, and just before it the mirrored positive curve.
  // With dt = 0.01, t = 0.0025 gives -0.5625 and t = 0.9975 gives +0.5625. When dt is 0 neither
  // branch is taken, so nothing divides by it.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Using floor brings negative phases into range too: -0.25 becomes 0.75.
double Wrap(double p) {
  return p - std::floor(p);
}

}  // namespace

// The offset bends only the sample being read; the stored phase advances by dt alone, so
// modulation does not build up as pitch drift. At 441 Hz dt is 0.01, or 100 samples a cycle. The
// clamp stops the step at half the sample rate and holds the phase still for negative frequencies.
double Oscillator::Next(double freq, double phase_offset) {
  const double dt = std::clamp(freq / kSampleRate, 0.0, 0.5);
  const double p = Wrap(phase_ + phase_offset);
  double out = 0.0;
  switch (wave_) {
    case Wave::kSine:
      out = std::sin(2.0 * kPi * p);
      break;
    case Wave::kTriangle:
      out = 1.0 - 4.0 * std::fabs(p - 0.5);
      break;
    case Wave::kSaw:
      // The ramp falls from 1 to -1 at the wrap. Subtracting the correction brings both sides of
      // that jump to 0.
      out = 2.0 * p - 1.0 - PolyBlep(p, dt);
      break;
    case Wave::kSquare: {
      // Centred on zero whatever the duty, so narrow pulses carry no DC.
      out = (p < duty_ ? 1.0 : -1.0) - (2.0 * duty_ - 1.0);
      // The rising edge at phase 0 is added and the falling edge at `duty_` subtracted, the latter
      // shifted so that it too sits at phase 0. With duty 0.25 the levels are 1.5 and -0.5, which
      // average to zero over a cycle.
      out += PolyBlep(p, dt);
      out -= PolyBlep(Wrap(p - duty_ + 1.0), dt);
      break;
    }
    case Wave::kNoise:
      out = noise_.Next();
      break;
  }
  phase_ = Wrap(phase_ + dt);
  return out;
}

// Release starts from whatever level the note had reached at `hold`, so a note let go early does
// not jump. With attack 0.1 and hold 0.05 it fades from 0.5, and with curve 2 it is at a quarter
// of that halfway through the release. Zero attack, decay or release skips its division.
double Envelope::Level(double t, double hold) const {
  auto held = [&](double time) {
    if (time < 0.0) return 0.0;
    if (time < attack) return time / attack;
    const double x = time - attack;
    if (x < decay) return sustain + (1.0 - sustain) * std::pow(1.0 - x / decay, curve);
    return sustain;
  };
  if (t < hold) return held(t);
  if (release <= 0.0) return 0.0;
  const double x = (t - hold) / release;
  if (x >= 1.0) return 0.0;
  return held(hold) * std::pow(1.0 - x, curve);
}

FilterType ParseFilterType(const std::string& name) {
  if (name == "lowpass") return FilterType::kLowPass;
  if (name == "highpass") return FilterType::kHighPass;
  if (name == "bandpass") return FilterType::kBandPass;
  throw std::runtime_error("unknown filter \"" + name + "\"");
}

void Biquad::SetCutoff(double hz) {
  // The upper limit is 19845 Hz, short of half the sample rate, where sin(w0) and with it alpha
  // would reach zero.
  hz = std::clamp(hz, 10.0, 0.45 * kSampleRate);
  const double w0 = 2.0 * kPi * hz / kSampleRate;
  const double cw = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q_);
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type_) {
    case FilterType::kLowPass:
      // These coefficients add up to the same value as the denominator's, so a constant input
      // passes at gain 1. The high-pass ones below add up to zero and block it.
      b0 = (1.0 - cw) / 2.0;
      b1 = 1.0 - cw;
      b2 = b0;
      break;
    case FilterType::kHighPass:
      b0 = (1.0 + cw) / 2.0;
      b1 = -(1.0 + cw);
      b2 = b0;
      break;
    case FilterType::kBandPass:  // constant 0 dB peak gain
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  // Dividing by a0 lets Process leave that term out. The sample history is untouched, so the
  // cutoff can move without restarting the filter.
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cw / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  // The older slots must be filled first, or the previous sample would be overwritten before it is
  // shifted.
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

void ApplyEcho(std::vector<float>& buffer, const EchoDef& def) {
  const auto delay = static_cast<size_t>(def.time * kSampleRate);
  // A time shorter than one sample also lands here, which keeps the modulo below from dividing by
  // zero.
  if (delay == 0) return;
  std::vector<double> line(delay, 0.0);
  size_t pos = 0;
  double lp = 0.0;
  for (float& s : buffer) {
    // The slot is read before it is overwritten, so it holds what was stored `delay` samples ago.
    // Only the feedback goes through the low-pass; the first repeat is heard undamped. With mix
    // and feedback 0.3 and damp 0, the repeats come at 0.3, 0.09 and so on.
    const double delayed = line[pos];
    lp += (1.0 - def.damp) * (delayed - lp);
    line[pos] = s + lp * def.feedback;
    s = static_cast<float>(s + def.mix * delayed);
    pos = (pos + 1) % delay;
  }
}

namespace {

// A delay line that feeds back a low-passed copy of its output, so high frequencies die away
// sooner. The size must not be zero, since the position wraps by modulo.
class Comb {
 public:
  explicit Comb(size_t size) : line_(size, 0.0) {}
  double Process(double x, double feedback, double damp) {
    const double out = line_[pos_];
    store_ = out * (1.0 - damp) + store_ * damp;
    line_[pos_] = x + store_ * feedback;
    pos_ = (pos_ + 1) % line_.size();
    return out;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
  double store_ = 0.0;
};

class AllPass {
 public:
  explicit AllPass(size_t size) : line_(size, 0.0) {}
  double Process(double x) {
    const double buffered = line_[pos_];
    line_[pos_] = x + buffered * 0.5;
    pos_ = (pos_ + 1) % line_.size();
    return buffered - x;
  }

 private:
  std::vector<double> line_;
  size_t pos_ = 0;
};

}  // namespace

// Both sends and `out_right` must be at least as long as `out_left`, whose length drives the loop.
// A tail running past that end is cut.
void AddReverb(const std::vector<float>& send_left, const std::vector<float>& send_right,
               std::vector<float>& out_left, std::vector<float>& out_right, const ReverbDef& def) {
  if (def.mix <= 0.0) return;
  // Classic tunings (at 44.1 kHz); the right channel is spread a little.
  constexpr std::array<size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  constexpr std::array<size_t, 4> kAllPasses = {556, 441, 341, 225};
  constexpr size_t kSpread = 23;
  std::vector<Comb> combs_l, combs_r;
  std::vector<AllPass> aps_l, aps_r;
  for (size_t c : kCombs) {
    combs_l.emplace_back(c);
    combs_r.emplace_back(c + kSpread);
  }
  for (size_t a : kAllPasses) {
    aps_l.emplace_back(a);
    aps_r.emplace_back(a + kSpread);
  }
  // Room 0..1 maps to 0.7..0.98, which stays below 1 so that the comb loops decay.
  const double feedback = 0.7 + 0.28 * def.room;
  const double damp = def.damp;
  const double wet = def.mix * 0.2;
  for (size_t i = 0; i < out_left.size(); ++i) {
    // Both sides get the same mono input; the stereo width comes only from the right side's longer
    // delay lines.
    const double in = 0.5 * (send_left[i] + send_right[i]);
    double out_l = 0.0, out_r = 0.0;
    for (size_t c = 0; c < combs_l.size(); ++c) {
      out_l += combs_l[c].Process(in, feedback, damp);
      out_r += combs_r[c].Process(in, feedback, damp);
    }
    for (size_t a = 0; a < aps_l.size(); ++a) {
      out_l = aps_l[a].Process(out_l);
      out_r = aps_r[a].Process(out_r);
    }
    out_left[i] = static_cast<float>(out_left[i] + wet * out_l);
    out_right[i] = static_cast<float>(out_right[i] + wet * out_r);
  }
}

double DbToGain(double db) {
  return std::pow(10.0, db / 20.0);
}
double GainToDb(double gain) {
  // The floor turns silence into -240 dB instead of minus infinity.
  return 20.0 * std::log10(std::max(gain, 1e-12));
}

}  // namespace audio

namespace audio {

double NormalisePeak(std::vector<std::vector<float>>& channels, double peak_db) {
  float peak = 0.0f;
  for (const auto& ch : channels)
    for (float s : ch)
      peak = std::max(peak, std::fabs(s));
  if (peak <= 0.0f) throw std::runtime_error("the render is silent");
  const double gain = DbToGain(peak_db) / peak;
  for (auto& ch : channels)
    for (float& s : ch)
      s = static_cast<float>(s * gain);
  return gain;
}

}  // namespace audio

namespace audio {

namespace {

// Scales every sample so none passes `ceiling` (linear), with a gain that
// falls over a 2 ms look-ahead before each peak and recovers over about 40 ms
// after it, so the limiting is heard as a firmer hit rather than a click.
void LimitPeaks(std::vector<std::vector<float>>& channels, double ceiling) {
  const size_t frames = channels[0].size();
  if (frames == 0) return;
  // The gain curve is shared by all channels, so limiting one side does not shift the stereo
  // image. At least one channel must exist.
  std::vector<double> gain(frames, 1.0);
  for (const auto& ch : channels)
    for (size_t i = 0; i < frames; ++i) {
      const double a = std::fabs(ch[i]);
      if (a > ceiling) gain[i] = std::min(gain[i], ceiling / a);
    }
  const double release = 1.0 / (0.040 * kSampleRate);
  const double attack = 1.0 / (0.002 * kSampleRate);
  // The forward pass slows recovery: each sample closes at most 1/1764 of the gap to full gain.
  for (size_t i = 1; i < frames; ++i)
    gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * release);
  // The backward pass builds the look-ahead by letting gain fall at most 1/88.2 per sample, so a
  // drop to 0.5 starts about 44 samples early. Both passes can only lower the gain, so the ceiling
  // still holds.
  for (size_t i = frames - 1; i-- > 0;)
    gain[i] = std::min(gain[i], gain[i + 1] + attack);
  for (auto& ch : channels)
    for (size_t i = 0; i < frames; ++i)
      ch[i] = static_cast<float>(ch[i] * gain[i]);
}

double PeakOf(const std::vector<std::vector<float>>& channels) {
  float peak = 0.0f;
  for (const auto& ch : channels)
    for (float s : ch)
      peak = std::max(peak, std::fabs(s));
  return peak;
}

void Scale(std::vector<std::vector<float>>& channels, double gain) {
  for (auto& ch : channels)
    for (float& s : ch)
      s = static_cast<float>(s * gain);
}

}  // namespace

LoudnessResult NormaliseLoudness(std::vector<std::vector<float>>& channels, double target_lufs,
                                 double ceiling_db) {
  LoudnessResult result;
  const double ceiling = DbToGain(ceiling_db);
  // Limiting lowers the loudness a little, so gain and limit again until the
  // target holds.
  for (int round = 0; round < 24; ++round) {
    const double measured = IntegratedLoudness(channels, kSampleRate);
    if (!std::isfinite(measured)) throw std::runtime_error("the render is silent");
    // Both conditions must hold to stop, as scaling can lift peaks and limiting can lower
    // loudness. The slight margin on the ceiling allows for float rounding.
    if (std::fabs(measured - target_lufs) < 0.05 && PeakOf(channels) <= ceiling * 1.0001) break;
    Scale(channels, DbToGain(target_lufs - measured));
    if (PeakOf(channels) > ceiling) {
      // Keeps the largest overshoot of any one round, not the sum over the rounds.
      result.limited_db = std::max(result.limited_db, GainToDb(PeakOf(channels) / ceiling));
      LimitPeaks(channels, ceiling);
    }
  }
  // Measured afresh because the last round may have changed the samples. If the target was not met
  // within the rounds, this reports what was reached.
  result.loudness = IntegratedLoudness(channels, kSampleRate);
  return result;
}

}  // namespace audio

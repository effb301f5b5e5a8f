// Signal building blocks shared by the sound-effect synthesiser and the music
// renderer: oscillators, envelopes, filters, echo and reverb. Everything runs at
// one fixed sample rate and works on float samples in [-1, 1].
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };

// Parses "sine", "triangle", "square", "saw" or "noise"; throws on anything else.
Wave ParseWave(const std::string& name);

// Small deterministic generator: the same seed always gives the same noise, so
// a bake is reproducible and a looped score repeats exactly.
class Noise {
 public:
  explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  double Next();  // uniform in [-1, 1)
  double Uniform(double lo, double hi) { return lo + (hi - lo) * 0.5 * (Next() + 1.0); }

 private:
  uint64_t state_;
};

// Band-limited oscillator (PolyBLEP edges for square and saw).
class Oscillator {
 public:
  Oscillator(Wave wave, double duty, uint64_t seed) : wave_(wave), duty_(duty), noise_(seed) {}
  // One sample at `freq` Hz, with `phase_offset` (in cycles) added for FM.
  double Next(double freq, double phase_offset);

 private:
  Wave wave_;
  double duty_;
  double phase_ = 0.0;
  Noise noise_;
};

// ADSR with curved decay and release; `hold` is how long the note is held.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 1.0;
  double release = 0.05;
  double curve = 2.0;  // >1 falls fast first, like struck or plucked things
  double Level(double t, double hold) const;
  double Length(double hold) const { return hold + release; }
};

enum class FilterType { kLowPass, kHighPass, kBandPass };
FilterType ParseFilterType(const std::string& name);

// RBJ biquad; the cutoff may be changed while running.
class Biquad {
 public:
  Biquad(FilterType type, double q) : type_(type), q_(q) {}
  void SetCutoff(double hz);
  double Process(double x);

 private:
  FilterType type_;
  double q_;
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Feedback echo on a mono buffer, in place.
struct EchoDef {
  double time = 0.0;  // seconds; 0 disables
  double feedback = 0.3;
  double mix = 0.3;
  double damp = 0.3;  // one-pole low-pass in the loop, 0..1
};
void ApplyEcho(std::vector<float>& buffer, const EchoDef& def);

// Small stereo room (parallel damped combs into series all-passes).
struct ReverbDef {
  double room = 0.6;  // 0..1, longer tail when higher
  double damp = 0.4;  // 0..1, darker tail when higher
  double mix = 0.0;   // wet level; 0 disables
};
// Adds the reverb of the send buffers into `out_left`/`out_right` (same length).
void AddReverb(const std::vector<float>& send_left, const std::vector<float>& send_right,
               std::vector<float>& out_left, std::vector<float>& out_right, const ReverbDef& def);

double DbToGain(double db);
double GainToDb(double gain);

}  // namespace audio

namespace audio {

// Scales every channel so the loudest sample sits at `peak_db` dBFS; returns the gain.
double NormalisePeak(std::vector<std::vector<float>>& channels, double peak_db);

// Mixing by loudness: scales the channels to `target_lufs` (loudness.h) and,
// where that would push a sample past `ceiling_db` dBFS, limits the peaks.
struct LoudnessResult {
  double loudness = 0.0;    // LUFS reached
  double limited_db = 0.0;  // the most the limiter took off a peak (0 when untouched)
};
LoudnessResult NormaliseLoudness(std::vector<std::vector<float>>& channels, double target_lufs,
                                 double ceiling_db);

}  // namespace audio

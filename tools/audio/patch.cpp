/*
 * Builds synth patches from JSON and renders notes from them. ParsePatch fills the layer
 * definitions with defaults and rejects values the renderer cannot use. RenderNote then runs
 * RenderLayer over the layers, which all add into one buffer that grows to the longest. MixInto
 * places such a finished note in a larger mix.
 */
#include "patch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace audio {

namespace {

FilterDef ParseFilter(const nlohmann::json& j) {
  FilterDef f;
  f.type = ParseFilterType(j.value("type", std::string("lowpass")));
  f.cutoff = j.value("cutoff", 1000.0);
  // Defaults to the start cutoff, so a filter without "cutoff_end" stays still.
  f.cutoff_end = j.value("cutoff_end", f.cutoff);
  f.time = j.value("time", 0.0);
  f.q = j.value("q", 0.707);
  f.key = j.value("key", false);
  // Glide divides by the start value and raises the ratio to a power, so both cutoffs must be
  // above zero.
  if (f.cutoff <= 0.0 || f.cutoff_end <= 0.0 || f.q <= 0.0)
    throw std::runtime_error("filter cutoff and q must be positive");
  return f;
}

LayerDef ParseLayer(const nlohmann::json& j) {
  LayerDef l;
  l.wave = ParseWave(j.value("wave", std::string("sine")));
  l.duty = j.value("duty", 0.5);
  l.ratio = j.value("ratio", 1.0);
  l.detune_cents = j.value("detune", 0.0);
  if (j.contains("freq")) l.fixed_freq = j.at("freq").get<double>();
  l.gain = j.value("gain", 1.0);
  l.delay = j.value("delay", 0.0);
  if (j.contains("length")) l.fixed_hold = j.at("length").get<double>();
  if (j.contains("env")) {
    const auto& e = j.at("env");
    l.env.attack = e.value("attack", l.env.attack);
    l.env.decay = e.value("decay", l.env.decay);
    l.env.sustain = e.value("sustain", l.env.sustain);
    l.env.release = e.value("release", l.env.release);
    l.env.curve = e.value("curve", l.env.curve);
    // A zero or negative attack or decay becomes 0.1 ms; release is taken as given.
    if (l.env.attack <= 0.0) l.env.attack = 1e-4;
    if (l.env.decay <= 0.0) l.env.decay = 1e-4;
  }
  if (j.contains("pitch")) {
    const auto& p = j.at("pitch");
    l.pitch_start = p.value("start", 1.0);
    l.pitch_end = p.value("end", 1.0);
    l.pitch_time = p.value("time", 0.0);
    l.pitch_curve = p.value("curve", 1.0);
    if (l.pitch_start <= 0.0 || l.pitch_end <= 0.0)
      throw std::runtime_error("pitch multipliers must be positive");
  }
  // The block's presence alone turns vibrato on: depth falls back to 0.2 semitones here, but stays
  // 0 without the block.
  if (j.contains("vibrato")) {
    const auto& v = j.at("vibrato");
    l.vibrato_rate = v.value("rate", 5.0);
    l.vibrato_depth = v.value("depth", 0.2);
    l.vibrato_delay = v.value("delay", 0.0);
  }
  if (j.contains("fm")) {
    const auto& f = j.at("fm");
    l.fm_ratio = f.value("ratio", 1.0);
    l.fm_index = f.value("index", 1.0);
    // Without "index_end" the index holds steady whatever the decay.
    l.fm_index_end = f.value("index_end", l.fm_index);
    l.fm_decay = f.value("decay", 0.0);
  }
  if (j.contains("filter")) {
    const auto& f = j.at("filter");
    if (f.is_array()) {
      for (const auto& one : f)
        l.filters.push_back(ParseFilter(one));
    } else {
      l.filters.push_back(ParseFilter(f));
    }
  }
  l.drive = j.value("drive", 0.0);
  return l;
}

// Moves by equal ratios rather than equal steps, which sounds even in pitch. From 200 to 50 over
// 0.1 s with curve 1, t = 0.05 gives w = 0.5 and 100 Hz; curve 2 gives w = 0.75 and about 71 Hz,
// so larger curves move sooner. A time of zero jumps straight to the end value.
double Glide(double from, double to, double t, double time, double curve) {
  if (time <= 0.0 || from == to) return to;
  const double u = std::min(t / time, 1.0);
  const double w = 1.0 - std::pow(1.0 - u, curve);
  return from * std::pow(to / from, w);
}

// Adds one layer into out, starting at its delay. The per-sample order is pitch, FM, oscillator,
// filters, drive, envelope.
void RenderLayer(const LayerDef& l, double note_freq, double hold, double gain, uint64_t seed,
                 std::vector<float>& out) {
  // A fixed frequency bypasses ratio and detune as well as the note. 1200 cents make an octave.
  const double base =
      l.fixed_freq ? *l.fixed_freq : note_freq * l.ratio * std::pow(2.0, l.detune_cents / 1200.0);
  const double layer_hold = l.fixed_hold ? *l.fixed_hold : hold;
  const auto start = static_cast<size_t>(l.delay * kSampleRate);
  const auto count = static_cast<size_t>(l.env.Length(layer_hold) * kSampleRate) + 1;
  // Grows only, so a short layer never cuts off a longer one rendered before it.
  if (out.size() < start + count) out.resize(start + count, 0.0f);

  Oscillator osc(l.wave, l.duty, seed);
  double mod_phase = 0.0;
  std::vector<Biquad> filters;
  for (const auto& f : l.filters)
    filters.emplace_back(f.type, f.q);
  // Scales the tanh so that an input of 1 still gives 1: for drive 2, tanh(2) is about 0.964 and
  // the factor about 1.037.
  const double drive_norm = l.drive > 0.0 ? 1.0 / std::tanh(l.drive) : 1.0;

  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double freq = base * Glide(l.pitch_start, l.pitch_end, t, l.pitch_time, l.pitch_curve);
    if (l.vibrato_depth > 0.0 && t > l.vibrato_delay) {
      // Vibrato swells in over 0.15 s after its delay, and the sine starts at zero there, so the
      // pitch does not jump.
      const double fade = std::min((t - l.vibrato_delay) / 0.15, 1.0);
      freq *= std::pow(2.0, fade * l.vibrato_depth / 12.0 *
                                std::sin(2.0 * kPi * l.vibrato_rate * (t - l.vibrato_delay)));
    }
    double offset = 0.0;
    if (l.fm_index != 0.0 || l.fm_index_end != 0.0) {
      const double index = l.fm_decay > 0.0 ? l.fm_index_end + (l.fm_index - l.fm_index_end) *
                                                                   std::exp(-t / l.fm_decay)
                                            : l.fm_index;
      // The index is a peak phase shift in radians; dividing by 2 pi gives cycles, the unit of
      // mod_phase.
      offset = index * std::sin(2.0 * kPi * mod_phase) / (2.0 * kPi);
      // Uses the glided, vibrato-bent frequency, so the modulator keeps its ratio to the carrier.
      // Wrapping to 0..1 preserves precision on long notes.
      mod_phase += freq * l.fm_ratio / kSampleRate;
      mod_phase -= std::floor(mod_phase);
    }
    double s = osc.Next(freq, offset);
    // Cutoffs are refreshed every 16 samples to save work. Sample 0 is included, so they are set
    // before the first Process call.
    if ((i & 15) == 0) {
      for (size_t f = 0; f < filters.size(); ++f) {
        const FilterDef& def = l.filters[f];
        // With "key", a cutoff of 4 on a 220 Hz note means 880 Hz. This follows the played note
        // even if the layer has a fixed frequency.
        const double scale = def.key ? note_freq : 1.0;
        filters[f].SetCutoff(scale * Glide(def.cutoff, def.cutoff_end, t, def.time, 1.0));
      }
    }
    for (auto& f : filters)
      s = f.Process(s);
    // Drive comes before the envelope, so the amount of distortion does not change as the note
    // fades.
    if (l.drive > 0.0) s = std::tanh(l.drive * s) * drive_norm;
    out[start + i] += static_cast<float>(s * l.env.Level(t, layer_hold) * gain * l.gain);
  }
}

}  // namespace

Patch ParsePatch(const nlohmann::json& j) {
  Patch p;
  p.gain = j.value("gain", 1.0);
  if (!j.contains("layers") || !j.at("layers").is_array() || j.at("layers").empty())
    throw std::runtime_error("a patch needs a non-empty \"layers\" list");
  for (const auto& l : j.at("layers"))
    p.layers.push_back(ParseLayer(l));
  return p;
}

std::vector<float> RenderNote(const Patch& patch, double freq, double hold, double velocity,
                              uint64_t seed) {
  std::vector<float> out;
  uint64_t layer_seed = seed;
  for (const auto& layer : patch.layers) {
    RenderLayer(layer, freq, hold, patch.gain * velocity, layer_seed, out);
    // Steps the seed so that noise layers in one note differ, while the same note seed still
    // repeats exactly. The unsigned overflow wraps by definition.
    layer_seed = layer_seed * 6364136223846793005ull + 1442695040888963407ull;
  }
  return out;
}

// The gap up to offset is filled with silence, and dst never shrinks.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, double gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i)
    dst[offset + i] += static_cast<float>(src[i] * gain);
}

}  // namespace audio

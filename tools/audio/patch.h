// A synth patch: the instrument both sound recipes and music scores play.
// A patch is a stack of layers; each layer is one oscillator (or noise) with
// its own envelope, pitch glide, vibrato, FM, filters and drive, so a balloon
// pop (thump + snap + hiss) or an organ (drawbars + key click) is one patch.
//
// JSON form (every key optional except "layers"):
//   {"gain": 0.8, "layers": [{
//      "wave": "sine|triangle|square|saw|noise", "duty": 0.5,
//      "ratio": 1, "detune": 0 (cents), "freq": Hz (fixed, ignores the note),
//      "gain": 1, "delay": 0 (s), "length": s (fixed hold, ignores the note),
//      "env": {"attack": .005, "decay": .1, "sustain": 1, "release": .05, "curve": 2},
//      "pitch": {"start": 1, "end": 1, "time": 0.1, "curve": 1},   (frequency multipliers)
//      "vibrato": {"rate": 5, "depth": 0.2 (semitones), "delay": 0.2},
//      "fm": {"ratio": 2, "index": 1, "index_end": 0, "decay": 0.2},
//      "filter": {"type": "lowpass|highpass|bandpass", "cutoff": Hz, "cutoff_end": Hz,
//                 "time": s, "q": 0.707, "key": false (cutoffs are multiples of the note)}
//                 or a list of such filters in series,
//      "drive": 0 (tanh saturation amount)}]}
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "dsp.h"

namespace audio {

struct FilterDef {
  FilterType type = FilterType::kLowPass;
  double cutoff = 1000.0;
  double cutoff_end = 1000.0;
  double time = 0.0;
  double q = 0.707;
  bool key = false;
};

struct LayerDef {
  Wave wave = Wave::kSine;
  double duty = 0.5;
  double ratio = 1.0;
  double detune_cents = 0.0;
  std::optional<double> fixed_freq;
  double gain = 1.0;
  double delay = 0.0;
  std::optional<double> fixed_hold;
  Envelope env;
  double pitch_start = 1.0, pitch_end = 1.0, pitch_time = 0.0, pitch_curve = 1.0;
  double vibrato_rate = 0.0, vibrato_depth = 0.0, vibrato_delay = 0.0;
  double fm_ratio = 0.0, fm_index = 0.0, fm_index_end = 0.0, fm_decay = 0.0;
  std::vector<FilterDef> filters;
  double drive = 0.0;
};

struct Patch {
  double gain = 1.0;
  std::vector<LayerDef> layers;
};

// Throws std::runtime_error (or nlohmann's exceptions) on a malformed patch.
Patch ParsePatch(const nlohmann::json& j);

// Renders one note: `freq` Hz held for `hold` seconds at `velocity` (0..1),
// including every layer's release. `seed` fixes the noise of this note.
std::vector<float> RenderNote(const Patch& patch, double freq, double hold, double velocity,
                              uint64_t seed);

// Adds `src` scaled by `gain` into `dst` starting at sample `offset`, growing `dst`.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, double gain);

}  // namespace audio

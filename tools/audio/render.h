// The two bakes of the audio pipeline.
//
// Sound recipe (JSON, one effect per file; mono):
//   {"patches": {"name": <patch>},                       (see patch.h)
//    "events": [{"patch": "name", "t": 0 (s), "note": "C5" | "freq": Hz,
//                "len": 0.1 (s held), "gain": 1}],
//    "scatter": [{"patch": "name", "count": 12, "seed": 1, "t": [0, 0.3],
//                 "freq": [2000, 6000] (log-uniform), "len": [0.01, 0.05], "gain": [0.2, 0.6]}],
//    "echo": {"time": 0.12, "feedback": 0.3, "mix": 0.3, "damp": 0.3},
//    "loudness": -20 (LUFS, see loudness.h), "peak_db": -1 (ceiling),
//    "duration": s (optional fixed length), "quality": 0.3}
//   Without "loudness" the clip is scaled so its peak sits at "peak_db" (-3).
//
// Music score (JSON; stereo, rendered as a seamless loop):
//   {"tempo": 120 (quarter notes per minute), "bar_beats": 4,
//    "instruments": {"name": <patch> + {"pan": -1..1, "volume": 1, "gate": 0.9,
//                    "reverb": 0.2 (send), "note": "C2" (for "x" hits), "strum": 0 (s)}},
//    "patterns": {"name": "<notation>"},                   (see notation.h)
//    "sections": {"A": {"bars": 8, "parts": {"instrument": "<notation>"}}},
//    "arrangement": ["A", "B", ...],
//    "reverb": {"room": 0.6, "damp": 0.4, "mix": 1}, "loudness": -26, "peak_db": -1.5,
//    "quality": 0.15}
//
// Levels: clips are mixed by loudness, the way the ear hears them. A clip's
// "loudness" is the level it is baked to; where reaching it would push a
// sample past the "peak_db" ceiling, the peaks are limited (the bake prints
// by how much). The game plays every clip at its baked level (the pop scaled
// by its balloon's depth), so these targets are the mix.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace audio {

struct Rendered {
  std::vector<std::vector<float>> channels;  // one buffer per channel
  float quality = 0.3f;
  double limited_db = 0.0;  // how much the loudness mix limited the peaks
};

// Both throw std::runtime_error (or nlohmann's exceptions) on a malformed source.
Rendered RenderSound(const nlohmann::json& recipe);
Rendered RenderMusic(const nlohmann::json& score);

}  // namespace audio

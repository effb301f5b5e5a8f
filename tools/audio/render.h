// The two bakes of the audio pipeline.
//
// Sound recipe (JSON, one effect per file; mono):
//   {"patches": {"name": <patch>},                       (see patch.h)
//    "events": [{"patch": "name", "t": 0 (s), "note": "C5" | "freq": Hz,
//                "len": 0.1 (s held), "gain": 1}],
//    "scatter": [{"patch": "name", "count": 12, "seed": 1, "t": [0, 0.3],
//                 "freq": [2000, 6000] (log-uniform), "len": [0.01, 0.05], "gain": [0.2, 0.6]}],
//    "echo": {"time": 0.12, "feedback": 0.3, "mix": 0.3, "damp": 0.3},
//    "peak_db": -3, "duration": s (optional fixed length), "quality": 0.3}
//
// Music score (JSON; stereo, rendered as a seamless loop):
//   {"tempo": 120 (quarter notes per minute), "bar_beats": 4,
//    "instruments": {"name": <patch> + {"pan": -1..1, "volume": 1, "gate": 0.9,
//                    "reverb": 0.2 (send), "note": "C2" (for "x" hits), "strum": 0 (s)}},
//    "patterns": {"name": "<notation>"},                   (see notation.h)
//    "sections": {"A": {"bars": 8, "parts": {"instrument": "<notation>"}}},
//    "arrangement": ["A", "B", ...],
//    "reverb": {"room": 0.6, "damp": 0.4, "mix": 1}, "peak_db": -1.5, "quality": 0.15}
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace audio {

struct Rendered {
  std::vector<std::vector<float>> channels;  // one buffer per channel
  float quality = 0.3f;
};

// Both throw std::runtime_error (or nlohmann's exceptions) on a malformed source.
Rendered RenderSound(const nlohmann::json& recipe);
Rendered RenderMusic(const nlohmann::json& score);

}  // namespace audio

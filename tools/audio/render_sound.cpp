// Sound effects: one-shot mixes of patch events, trimmed, echoed and normalised.
#include <cmath>
#include <map>
#include <stdexcept>

#include "notation.h"
#include "patch.h"
#include "render.h"

namespace audio {

namespace {

// A plain number is returned without drawing from `rng`. On the log scale equal ratios are equally
// likely, so the middle of 2000..6000 is about 3464, not 4000; both ends must be above zero.
double Pick(const nlohmann::json& range, Noise& rng, bool log_scale) {
  if (range.is_number()) return range.get<double>();
  const double lo = range.at(0).get<double>();
  const double hi = range.at(1).get<double>();
  if (log_scale) return lo * std::pow(hi / lo, 0.5 * (rng.Next() + 1.0));
  return rng.Uniform(lo, hi);
}

// "note" wins when both keys are present.
double EventFreq(const nlohmann::json& e) {
  if (e.contains("note")) return MidiToFreq(ParseNoteName(e.at("note").get<std::string>()));
  return e.value("freq", 440.0);
}

}  // namespace

Rendered RenderSound(const nlohmann::json& recipe) {
  std::map<std::string, Patch> patches;
  for (const auto& [name, def] : recipe.at("patches").items())
    patches[name] = ParsePatch(def);
  // Returns a reference into `patches`, which must not change while notes are rendered.
  auto patch = [&](const nlohmann::json& e) -> const Patch& {
    const auto name = e.at("patch").get<std::string>();
    const auto found = patches.find(name);
    if (found == patches.end()) throw std::runtime_error("unknown patch \"" + name + "\"");
    return found->second;
  };

  std::vector<float> mix;
  // Counts up through events and then scatter, so each note has its own noise and a rebake repeats
  // it. Inserting an event shifts the seeds of the notes after it.
  uint64_t seed = 1;
  const nlohmann::json none = nlohmann::json::array();
  for (const auto& e : recipe.contains("events") ? recipe.at("events") : none) {
    const auto note = RenderNote(patch(e), EventFreq(e), e.value("len", 0.1), 1.0, seed++);
    MixInto(mix, note, static_cast<size_t>(e.value("t", 0.0) * kSampleRate), e.value("gain", 1.0));
  }
  for (const auto& s : recipe.contains("scatter") ? recipe.at("scatter") : none) {
    // One generator per scatter entry, so editing one entry leaves the times and pitches of the
    // others alone.
    Noise rng(s.value("seed", 7));
    const int count = s.value("count", 8);
    for (int i = 0; i < count; ++i) {
      // The order of these four draws is part of the result: swapping them changes the scattered
      // notes.
      const double t = Pick(s.value("t", nlohmann::json(0.0)), rng, false);
      const double freq = Pick(s.value("freq", nlohmann::json(440.0)), rng, true);
      const double len = Pick(s.value("len", nlohmann::json(0.05)), rng, false);
      const double gain = Pick(s.value("gain", nlohmann::json(1.0)), rng, false);
      MixInto(mix, RenderNote(patch(s), freq, len, 1.0, seed++),
              static_cast<size_t>(t * kSampleRate), gain);
    }
  }
  if (mix.empty()) throw std::runtime_error("a sound recipe needs events");

  if (recipe.contains("echo")) {
    const auto& j = recipe.at("echo");
    EchoDef echo;
    echo.time = j.value("time", 0.1);
    echo.feedback = j.value("feedback", 0.3);
    echo.mix = j.value("mix", 0.3);
    echo.damp = j.value("damp", 0.3);
    // Adds silence for six echo times before the echo runs, so the repeats have room to ring out:
    // 0.72 s for a time of 0.12.
    mix.resize(mix.size() + static_cast<size_t>(echo.time * kSampleRate * 6), 0.0f);
    ApplyEcho(mix, echo);
  }

  // Length: fixed when asked (a looped tick sets its own rate), else up to the
  // point where the sound has died away below -70 dB of its peak.
  float peak = 0.0f;
  for (float s : mix)
    peak = std::max(peak, std::fabs(s));
  size_t length = mix.size();
  if (recipe.contains("duration")) {
    // A fixed duration cuts a longer mix and pads a shorter one with silence.
    length = static_cast<size_t>(recipe.at("duration").get<double>() * kSampleRate);
  } else {
    const float floor = peak * static_cast<float>(DbToGain(-70.0));
    // The comparison is strict, so a silent mix, with peak and floor both 0, keeps its length
    // instead of shrinking to nothing.
    while (length > 0 && std::fabs(mix[length - 1]) < floor)
      --length;
    length += static_cast<size_t>(0.002 * kSampleRate);
  }
  mix.resize(length, 0.0f);
  // A few milliseconds of fade so nothing stops on a step.
  const size_t fade = std::min(length, static_cast<size_t>(0.004 * kSampleRate));
  // Runs backwards from the end: the last sample is multiplied by 0, and one halfway into the fade
  // by 0.5.
  for (size_t i = 0; i < fade; ++i)
    mix[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);

  Rendered out;
  out.channels.push_back(std::move(mix));
  // Levels are set after trimming and fading, so they hold for the final clip. The "peak_db"
  // default is a ceiling of -1 here and a target of -3 without "loudness".
  if (recipe.contains("loudness")) {
    out.limited_db = NormaliseLoudness(out.channels, recipe.at("loudness").get<double>(),
                                       recipe.value("peak_db", -1.0))
                         .limited_db;
  } else {
    NormalisePeak(out.channels, recipe.value("peak_db", -3.0));
  }
  out.quality = recipe.value("quality", 0.3f);
  return out;
}

}  // namespace audio

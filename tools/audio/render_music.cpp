// Music: a score of sections played by patch instruments, mixed to stereo
// with a shared room, and rendered as a loop whose end flows into its start.
//
// Seamless looping: every note is placed twice, once in a first pass and once
// a loop length later, and the output is the second pass. So the start of the
// loop already carries the release and reverb tails of the loop's own last
// bars, exactly as it will when the player wraps around.
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

#include "notation.h"
#include "patch.h"
#include "render.h"

namespace audio {

namespace {

// How one instrument plays and sits in the mix. The defaults apply when the score leaves a key
// out.
struct Instrument {
  Patch patch;
  double pan = 0.0;
  double volume = 1.0;
  double gate = 0.9;
  double reverb = 0.2;
  // Played for "x" events, which carry -1 instead of a pitch. 36 is C2, counting C4 as 60.
  int note = 36;
  double strum = 0.0;
  double humanize = 0.0;
};

// The patch keys and the mix keys share one JSON object, so the same `j` goes to ParsePatch and is
// then read again here.
Instrument ParseInstrument(const nlohmann::json& j) {
  Instrument in;
  in.patch = ParsePatch(j);
  in.pan = j.value("pan", 0.0);
  in.volume = j.value("volume", 1.0);
  in.gate = j.value("gate", 0.9);
  in.reverb = j.value("reverb", 0.2);
  if (j.contains("note")) in.note = ParseNoteName(j.at("note").get<std::string>());
  in.strum = j.value("strum", 0.0);
  in.humanize = j.value("humanize", 0.0);
  return in;
}

// The dry stereo pair and the pair that feeds the reverb. The send is taken after volume and pan,
// so the room hears an instrument from the same side as the dry sound.
struct Bus {
  std::vector<float> left, right, send_left, send_right;
  void Add(const std::vector<float>& note, size_t offset, double gl, double gr, double send) {
    MixInto(left, note, offset, gl);
    MixInto(right, note, offset, gr);
    MixInto(send_left, note, offset, gl * send);
    MixInto(send_right, note, offset, gr * send);
  }
};

void Fit(std::vector<float>& v, size_t n) {
  v.resize(n, 0.0f);
}

}  // namespace

// Works in stages that must keep this order: lay the sections out in beats, render the notes into
// two passes, add the room over both, cut out the second pass, then set the level of what was cut.
Rendered RenderMusic(const nlohmann::json& score) {
  const double tempo = score.at("tempo").get<double>();
  const double bar_beats = score.value("bar_beats", 4.0);
  const double swing = score.value("swing", 0.0);
  // Checked before the division below. At tempo 120 a beat lasts 0.5 s.
  if (tempo <= 0.0 || bar_beats <= 0.0) throw std::runtime_error("tempo and bar_beats must be > 0");
  const double seconds_per_beat = 60.0 / tempo;

  std::map<std::string, Instrument> instruments;
  for (const auto& [name, def] : score.at("instruments").items())
    instruments[name] = ParseInstrument(def);
  std::map<std::string, std::string> patterns;
  if (score.contains("patterns"))
    for (const auto& [name, text] : score.at("patterns").items())
      patterns[name] = text.get<std::string>();

  // Lay the arrangement out as absolute events per instrument.
  struct Placed {
    std::string instrument;
    NoteEvent event;
  };
  std::vector<Placed> placed;
  // Start of the current section in beats. With 8 bars of 4 beats first, the second section starts
  // at beat 32.
  double section_start = 0.0;
  const auto& sections = score.at("sections");
  for (const auto& section_name : score.at("arrangement")) {
    const auto name = section_name.get<std::string>();
    if (!sections.contains(name)) throw std::runtime_error("unknown section \"" + name + "\"");
    const auto& section = sections.at(name);
    const double beats = section.at("bars").get<double>() * bar_beats;
    for (const auto& [part_name, text] : section.at("parts").items()) {
      if (!instruments.count(part_name))
        throw std::runtime_error("section " + name + ": unknown instrument \"" + part_name + "\"");
      std::vector<NoteEvent> events;
      try {
        events = ParsePart(ExpandPatterns(text.get<std::string>(), patterns));
      } catch (const std::exception& e) {
        throw std::runtime_error("section " + name + ", " + part_name + ": " + e.what());
      }
      double used = 0.0;
      for (auto& e : events) {
        // Read before the section start is added, so `used` stays relative to the section and can
        // be compared with its length.
        used = e.beat + e.length;
        e.beat += section_start;
        placed.push_back({part_name, e});
      }
      // A part must fill its section exactly, so pauses at the end need written rests. The
      // tolerance only absorbs rounding, such as that of triplet lengths.
      if (std::fabs(used - beats) > 1e-6)
        throw std::runtime_error("section " + name + ", " + part_name + ": " +
                                 std::to_string(used) + " beats where the section has " +
                                 std::to_string(beats));
    }
    section_start += beats;
  }
  if (section_start <= 0.0) throw std::runtime_error("the arrangement is empty");
  // Rounded once from the total length, so no rounding error builds up from section to section.
  const auto loop =
      static_cast<size_t>(std::llround(section_start * seconds_per_beat * kSampleRate));

  // Render each distinct note once and place it in both passes.
  std::map<std::tuple<std::string, int, long, long>, std::vector<float>> cache;
  Bus bus;
  // A fixed seed makes the same score bake the same way. Values are drawn in the order of
  // `placed`, so a new event for a humanized instrument changes the velocities of the humanized
  // ones after it.
  Noise jitter(99);
  for (const auto& [name, e] : placed) {
    const Instrument& in = instruments.at(name);
    // The gate shortens the sounding time but not the rhythm: a one-beat note at tempo 120 with
    // gate 0.9 is held 0.45 s, and the next still starts at 0.5 s.
    const double hold = e.length * seconds_per_beat * in.gate;
    double beat = e.beat;
    const double frac = beat - std::floor(beat);
    // Only events halfway through a beat are delayed. Swing 1 moves 0.5 to 0.667, the last third
    // of the beat as in a triplet.
    if (swing > 0.0 && std::fabs(frac - 0.5) < 1e-6) beat += swing / 6.0;
    // Equal-power panning: pan -1 gives angle 0 (left only), 0 gives 45 degrees (0.707 on both
    // sides), 1 gives 90 degrees (right only).
    const double pan_angle = (in.pan + 1.0) * kPi / 4.0;
    double velocity = e.velocity;
    // Drawn once per event, so the notes of a chord share one velocity.
    if (in.humanize > 0.0) velocity *= 1.0 + in.humanize * jitter.Next();
    for (size_t n = 0; n < e.midi.size(); ++n) {
      const int midi = e.midi[n] < 0 ? in.note : e.midi[n];
      // Hold and velocity are rounded for the cache key, and the note is rendered from the rounded
      // values. So a cached note does not depend on which event asked for it first.
      const long hold_ms = std::lround(hold * 1000.0);
      const long vel_key = std::lround(velocity * 100.0);
      auto key = std::make_tuple(name, midi, hold_ms, vel_key);
      auto found = cache.find(key);
      if (found == cache.end()) {
        // Derived from the key and not from a counter, so a note keeps its noise when other events
        // are added or moved.
        const uint64_t seed = static_cast<uint64_t>(midi * 7919 + hold_ms * 31 + vel_key);
        found = cache
                    .emplace(key, RenderNote(in.patch, MidiToFreq(midi), hold_ms / 1000.0,
                                             vel_key / 100.0, seed))
                    .first;
      }
      // Strum spreads a chord in seconds, whatever the tempo: at 0.02 the third note starts 0.04 s
      // late.
      const double start = beat * seconds_per_beat + in.strum * static_cast<double>(n);
      const auto offset = static_cast<size_t>(std::llround(start * kSampleRate));
      for (size_t pass = 0; pass < 2; ++pass)
        bus.Add(found->second, offset + pass * loop, in.volume * std::cos(pan_angle),
                in.volume * std::sin(pan_angle), in.reverb);
    }
  }

  // At least two loops long, so the cut below stays in range even when the last notes end early.
  const size_t total = std::max(bus.left.size(), 2 * loop);
  for (auto* v : {&bus.left, &bus.right, &bus.send_left, &bus.send_right})
    Fit(*v, total);
  ReverbDef room;
  if (score.contains("reverb")) {
    const auto& r = score.at("reverb");
    room.room = r.value("room", room.room);
    room.damp = r.value("damp", room.damp);
    room.mix = r.value("mix", 1.0);
  }
  // Must run before the cut, so that the room's tail from the first pass reaches into the second.
  AddReverb(bus.send_left, bus.send_right, bus.left, bus.right, room);

  Rendered out;
  out.channels.emplace_back(bus.left.begin() + static_cast<long>(loop),
                            bus.left.begin() + static_cast<long>(2 * loop));
  out.channels.emplace_back(bus.right.begin() + static_cast<long>(loop),
                            bus.right.begin() + static_cast<long>(2 * loop));

  // Optional gentle saturation above a knee (a fraction of the peak), so a
  // few drum peaks do not set the level of the whole tune.
  if (score.contains("knee")) {
    // Brings the peak to full scale first, because the knee is compared with absolute sample
    // values.
    NormalisePeak(out.channels, 0.0);
    const double knee = score.at("knee").get<double>();
    for (auto& ch : out.channels)
      for (float& s : ch) {
        const double a = std::fabs(s);
        if (a > knee) {
          // Leaves the knee with slope 1 and flattens towards 1, so there is no kink. With knee
          // 0.6, a sample at 1.0 becomes 0.6 + 0.4 * tanh(1), about 0.905.
          const double y = knee + (1.0 - knee) * std::tanh((a - knee) / (1.0 - knee));
          s = static_cast<float>(std::copysign(y, s));
        }
      }
  }
  if (score.contains("loudness")) {
    out.limited_db = NormaliseLoudness(out.channels, score.at("loudness").get<double>(),
                                       score.value("peak_db", -1.5))
                         .limited_db;
  } else {
    NormalisePeak(out.channels, score.value("peak_db", -1.5));
  }
  out.quality = score.value("quality", 0.15f);
  return out;
}

}  // namespace audio

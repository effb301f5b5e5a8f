// The bake tool's notation and renderers: what a score author writes is what
// gets played, mistakes are reported instead of baked, loops wrap, and the
// loudness meter reads the standard's reference tones.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "dsp.h"
#include "loudness.h"
#include "notation.h"
#include "render.h"

namespace {

using audio::ExpandPatterns;
using audio::ParseDuration;
using audio::ParseNoteName;
using audio::ParsePart;

std::vector<float> Tone(double freq, double peak_db, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * audio::kSampleRate));
  const double amplitude = audio::DbToGain(peak_db);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<float>(
        amplitude * std::sin(2.0 * M_PI * freq * static_cast<double>(i) / audio::kSampleRate));
  return out;
}

TEST(Loudness, ReadsTheReferenceTonesAndGatesOutSilence) {
  // BS.1770: a full-scale 997 Hz sine in one channel reads -3.01 LUFS.
  struct Case {
    std::vector<std::vector<float>> channels;
    double expected;
    double tolerance;
  };
  const auto tone = Tone(997.0, 0.0, 3.0);
  const Case cases[] = {
      {{tone}, -3.01, 0.05},
      {{tone, tone}, 0.0, 0.05},                  // both channels count
      {{Tone(997.0, -20.0, 3.0)}, -23.01, 0.05},  // level for level
      {{Tone(997.0, -20.0, 0.15)}, -23.01, 0.1},  // shorter than a block: one block
      {{Tone(10000.0, -20.0, 3.0)}, -19.7, 0.1},  // the head's shelf: +4 dB on highs
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(audio::IntegratedLoudness(c.channels, audio::kSampleRate), c.expected, c.tolerance)
        << c.channels.size() << " ch, " << c.channels[0].size() << " samples";
  }
  // Silence after a tone is gated out; the three blocks that straddle the
  // tone's end (3/4, 1/2 and 1/4 full) count with its 17 full ones, 0.34 dB
  // down. Silence alone has no loudness.
  auto with_silence = Tone(997.0, -20.0, 2.0);
  with_silence.resize(with_silence.size() * 6, 0.0f);
  EXPECT_NEAR(audio::IntegratedLoudness({with_silence}, audio::kSampleRate), -23.35, 0.05);
  EXPECT_FALSE(std::isfinite(
      audio::IntegratedLoudness({std::vector<float>(44100, 0.0f)}, audio::kSampleRate)));
}

TEST(SoundRender, LoudnessMixReachesItsTargetWithPeaksUnderTheCeiling) {
  // A sharp click is far louder at its peak than on average: reaching -9 LUFS
  // under a -1 dBFS ceiling takes the limiter.
  const auto recipe = nlohmann::json::parse(R"({
    "patches": {"click": {"layers": [{"wave": "noise",
      "env": {"attack": 0.0003, "decay": 0.03, "sustain": 0, "release": 0.005, "curve": 3}}]}},
    "events": [{"patch": "click", "len": 0.1}], "loudness": -9, "peak_db": -1})");
  const auto clip = audio::RenderSound(recipe);
  EXPECT_NEAR(audio::IntegratedLoudness(clip.channels, audio::kSampleRate), -9.0, 0.15);
  float peak = 0.0f;
  for (float v : clip.channels[0])
    peak = std::max(peak, std::fabs(v));
  EXPECT_LE(audio::GainToDb(peak), -1.0 + 1e-3);
  EXPECT_GT(clip.limited_db, 1.0);
}

TEST(Notation, NotesAndDurations) {
  const std::pair<const char*, int> notes[] = {{"C4", 60},  {"A4", 69},  {"F#3", 54},
                                               {"Bb5", 82}, {"C#-1", 1}, {"Cb4", 59}};
  for (const auto& [name, midi] : notes)
    EXPECT_EQ(ParseNoteName(name), midi) << name;
  EXPECT_DOUBLE_EQ(audio::MidiToFreq(69), 440.0);

  const std::pair<const char*, double> durations[] = {
      {"w", 4}, {"q", 1}, {"h.", 3}, {"e.", 0.75}, {"qt", 2.0 / 3}, {"h+e", 2.5}, {"1.5", 1.5}};
  for (const auto& [token, beats] : durations)
    EXPECT_DOUBLE_EQ(ParseDuration(token), beats) << token;

  for (const char* bad : {"H4", "C", "C#", "Cx4", "C4.5"})
    EXPECT_THROW(ParseNoteName(bad), std::runtime_error) << bad;
  for (const char* bad : {"z", "q,", "qx", "0", "-1", "h+", "1.5q"})
    EXPECT_THROW(ParseDuration(bad), std::runtime_error) << bad;
}

TEST(Notation, PartsBecomeTimedEvents) {
  const auto events = ParsePart("C4+E4+G4 h, r q | x e v0.5, D4 e");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].midi, (std::vector<int>{60, 64, 67}));
  EXPECT_DOUBLE_EQ(events[0].length, 2.0);
  EXPECT_TRUE(events[1].midi.empty());  // a rest
  EXPECT_DOUBLE_EQ(events[2].beat, 3.0);
  EXPECT_EQ(events[2].midi, (std::vector<int>{-1}));  // the instrument's own note
  EXPECT_DOUBLE_EQ(events[2].velocity, 0.5);
  EXPECT_DOUBLE_EQ(events[3].beat, 3.5);

  EXPECT_THROW(ParsePart("C4 q, E4"), std::runtime_error);   // no duration
  EXPECT_THROW(ParsePart("C4 q loud"), std::runtime_error);  // stray word
}

TEST(Notation, PatternsExpandAndBadReferencesFail) {
  const std::map<std::string, std::string> patterns = {
      {"hit", "x e, r e"}, {"bar", "$hit*2, C4 h"}, {"loop", "$loop"}};
  EXPECT_EQ(ExpandPatterns("$hit*3", patterns), "x e, r e, x e, r e, x e, r e");
  EXPECT_EQ(ParsePart(ExpandPatterns("$bar, $bar", patterns)).size(), 10u);
  EXPECT_THROW(ExpandPatterns("$missing", patterns), std::runtime_error);
  EXPECT_THROW(ExpandPatterns("$loop", patterns), std::runtime_error);  // must not hang
}

// One bar at 120 bpm (2 s) holding a sine through the bar line, with a long
// release, so the note's own tail must be heard at the start of the loop.
nlohmann::json HeldNoteScore(const std::string& part) {
  return nlohmann::json::parse(R"({
    "tempo": 120, "bar_beats": 4,
    "instruments": {"tone": {"gate": 1.0, "reverb": 0.0, "layers": [
      {"wave": "sine", "env": {"attack": 0.01, "decay": 0.01, "sustain": 1, "release": 0.8}}]}},
    "sections": {"A": {"bars": 1, "parts": {"tone": ")" +
                               part + R"("}}},
    "arrangement": ["A"], "peak_db": -6})");
}

TEST(MusicRender, LoopStartCarriesTheTailOfItsEnd) {
  const auto clip = audio::RenderMusic(HeldNoteScore("r h, A4 h"));
  const auto& left = clip.channels[0];
  ASSERT_EQ(left.size(), 2u * audio::kSampleRate);
  // Without the wrap the loop would start in silence and end mid-note.
  double start_energy = 0.0;
  for (size_t i = 0; i < 441; ++i)
    start_energy += left[i] * left[i];
  EXPECT_GT(std::sqrt(start_energy / 441.0), 0.05);
  const double sine_step = 2.0 * audio::kPi * 440.0 / audio::kSampleRate * audio::DbToGain(-6);
  EXPECT_LE(std::fabs(left.front() - left.back()), 1.05 * sine_step);
}

TEST(MusicRender, ScoreMistakesAreReportedNotBaked) {
  EXPECT_THROW(audio::RenderMusic(HeldNoteScore("A4 h")), std::runtime_error);  // bar too short
  EXPECT_THROW(audio::RenderMusic(HeldNoteScore("A4 h, B4 h, C5 q")), std::runtime_error);
  auto unknown = HeldNoteScore("A4 w");
  unknown["arrangement"] = {"A", "B"};
  EXPECT_THROW(audio::RenderMusic(unknown), std::runtime_error);
}

TEST(SoundRender, FixedLengthEndsInSilenceAtTheAskedPeak) {
  const auto recipe = nlohmann::json::parse(R"({
    "patches": {"tick": {"layers": [{"wave": "square", "duty": 0.25,
      "env": {"attack": 0.001, "decay": 0.02, "sustain": 0.5, "release": 0.01}}]}},
    "events": [{"patch": "tick", "note": "A5", "len": 0.2}],
    "duration": 0.07, "peak_db": -4})");
  const auto clip = audio::RenderSound(recipe);
  ASSERT_EQ(clip.channels.size(), 1u);
  const auto& s = clip.channels[0];
  EXPECT_EQ(s.size(), static_cast<size_t>(0.07 * audio::kSampleRate));
  EXPECT_EQ(s.back(), 0.0f);  // a looped tick restarts without a step
  float peak = 0.0f;
  double sum = 0.0;
  for (float v : s) {
    peak = std::max(peak, std::fabs(v));
    sum += v;
  }
  EXPECT_NEAR(audio::GainToDb(peak), -4.0, 0.01);
  EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.01);  // a narrow pulse has no DC
}

}  // namespace

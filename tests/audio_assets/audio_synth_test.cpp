// The bake tool's notation and renderers: what a score author writes is what
// gets played, mistakes are reported instead of baked, and loops wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "dsp.h"
#include "notation.h"
#include "render.h"

namespace {

using audio::ExpandPatterns;
using audio::ParseDuration;
using audio::ParseNoteName;
using audio::ParsePart;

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

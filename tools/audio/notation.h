// The compact note notation of music scores.
//
// A part is a list of events separated by commas or bar lines ("|"):
//   "C4 q, E4 q, G4 h | C4+E4+G4 w | r h, x e v0.6, x e"
// Each event is a pitch, a duration and an optional velocity:
//   pitch     note name with octave (C4 is middle C, sharps "#", flats "b"),
//             "A+C#+E" style chords joined with "+", "r" for a rest, or "x" for
//             the instrument's own note (drums);
//   duration  w h q e s (whole .. sixteenth, in quarter-note beats 4 .. 0.25),
//             "." dotted, "t" triplet, "+" to add ("h+e"), or a plain number of beats;
//   velocity  "v0.7" (default 1).
// "$name" is replaced by the pattern of that name and "$name*4" by four copies.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace audio {

struct NoteEvent {
  double beat = 0.0;      // start, in quarter-note beats from the part's start
  double length = 0.0;    // in beats
  std::vector<int> midi;  // empty for a rest; -1 means the instrument's own note
  double velocity = 1.0;
};

// MIDI note number of a note name such as "C4", "F#3", "Bb5"; throws on a bad name.
int ParseNoteName(const std::string& name);
double MidiToFreq(double midi);

// Length in beats of a duration token; throws on a bad token.
double ParseDuration(const std::string& token);

// Replaces "$name" / "$name*N" by patterns (recursively); throws on an unknown name.
std::string ExpandPatterns(const std::string& text,
                           const std::map<std::string, std::string>& patterns);

// Parses an expanded part into events; throws with the offending event on error.
std::vector<NoteEvent> ParsePart(const std::string& text);

}  // namespace audio

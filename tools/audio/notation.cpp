/*
 * Turns the text of a score part into timed note events. ExpandPatterns has to run first, because
 * ParsePart does not understand '$'; ParsePart then splits the text into events and hands their
 * fields to ParseDuration and ParseNoteName. Time is counted in quarter-note beats and pitch in
 * MIDI numbers, which MidiToFreq turns into Hz. Bad text throws, and ParsePart adds the offending
 * event to the message.
 */
#include "notation.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace audio {

int ParseNoteName(const std::string& name) {
  // Semitones above C, since octave numbers change at C: A4 is (4 + 1) * 12 + 9 = 69, and Cb4 is
  // 59, the same as B3.
  static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) throw std::runtime_error("bad note \"" + name + "\"");
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw std::runtime_error("bad note \"" + name + "\"");
  int semitone = kSteps[letter - 'A'];
  size_t i = 1;
  // Only the first character is the letter, so a later 'b' is a flat: "bb3" is 48 + 10 = 58.
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size()) throw std::runtime_error("note without octave \"" + name + "\"");
  size_t used = 0;
  int octave = 0;
  try {
    octave = std::stoi(name.substr(i), &used);
  } catch (const std::exception&) {
    throw std::runtime_error("bad octave in \"" + name + "\"");
  }
  // stoi stops quietly at the first character it cannot use, so leftovers as in "C4x" are caught
  // here.
  if (i + used != name.size()) throw std::runtime_error("bad note \"" + name + "\"");
  return (octave + 1) * 12 + semitone;
}

double MidiToFreq(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

double ParseDuration(const std::string& token) {
  // getline yields no empty part after a trailing '+', so "q+" would pass as "q" without this
  // test.
  if (token.empty() || token.front() == '+' || token.back() == '+')
    throw std::runtime_error("bad duration \"" + token + "\"");
  double total = 0.0;
  std::stringstream parts(token);
  std::string part;
  while (std::getline(parts, part, '+')) {
    if (part.empty()) throw std::runtime_error("bad duration \"" + token + "\"");
    if (std::isdigit(static_cast<unsigned char>(part[0]))) {
      size_t used = 0;
      const double beats = std::stod(part, &used);
      if (used != part.size() || beats <= 0.0)
        throw std::runtime_error("bad duration \"" + token + "\"");
      total += beats;
      continue;
    }
    double beats = 0.0;
    switch (part[0]) {
      case 'w':
        beats = 4.0;
        break;
      case 'h':
        beats = 2.0;
        break;
      case 'q':
        beats = 1.0;
        break;
      case 'e':
        beats = 0.5;
        break;
      case 's':
        beats = 0.25;
        break;
      default:
        throw std::runtime_error("bad duration \"" + token + "\"");
    }
    // Suffixes multiply in turn: "q." is 1.5 beats, and "et" is 0.5 * 2 / 3, a third of a beat.
    for (size_t i = 1; i < part.size(); ++i) {
      if (part[i] == '.')
        beats *= 1.5;
      else if (part[i] == 't')
        beats *= 2.0 / 3.0;
      else
        throw std::runtime_error("bad duration \"" + token + "\"");
    }
    total += beats;
  }
  if (total <= 0.0) throw std::runtime_error("bad duration \"" + token + "\"");
  return total;
}

std::string ExpandPatterns(const std::string& text,
                           const std::map<std::string, std::string>& patterns) {
  std::string out = text;
  // Each pass replaces one reference. The limit stops patterns that name themselves without
  // growing, the size test below those that swell; text needing 10000 replacements is refused too.
  for (int expansions = 0; expansions < 10000; ++expansions) {
    // Searching from the start again finds references inside the text just inserted.
    const size_t at = out.find('$');
    if (at == std::string::npos) return out;
    size_t end = at + 1;
    while (end < out.size() &&
           (std::isalnum(static_cast<unsigned char>(out[end])) || out[end] == '_'))
      ++end;
    const std::string name = out.substr(at + 1, end - at - 1);
    const auto found = patterns.find(name);
    if (found == patterns.end()) throw std::runtime_error("unknown pattern \"$" + name + "\"");
    int count = 1;
    if (end < out.size() && out[end] == '*') {
      size_t digits = end + 1;
      while (digits < out.size() && std::isdigit(static_cast<unsigned char>(out[digits])))
        ++digits;
      if (digits == end + 1) throw std::runtime_error("missing count after \"$" + name + "*\"");
      count = std::stoi(out.substr(end + 1, digits - end - 1));
      end = digits;
    }
    std::string repeated;
    // The comma keeps copies apart as events: "C4 q" taken twice becomes "C4 q, C4 q". A count of
    // 0 leaves an empty event, which ParsePart skips.
    for (int i = 0; i < count; ++i)
      repeated += (i ? ", " : "") + found->second;
    out = out.substr(0, at) + repeated + out.substr(end);
    if (out.size() > (1u << 20)) throw std::runtime_error("patterns expand without end");
  }
  throw std::runtime_error("patterns refer to each other without end");
}

std::vector<NoteEvent> ParsePart(const std::string& text) {
  std::vector<NoteEvent> events;
  double beat = 0.0;
  std::string chunk;
  std::string normalised = text;
  for (char& c : normalised)
    if (c == '|') c = ',';
  std::stringstream all(normalised);
  while (std::getline(all, chunk, ',')) {
    std::stringstream words(chunk);
    std::string pitch, duration, extra;
    if (!(words >> pitch)) continue;  // empty event, e.g. around a bar line
    try {
      if (!(words >> duration)) throw std::runtime_error("missing duration");
      NoteEvent e;
      e.beat = beat;
      e.length = ParseDuration(duration);
      while (words >> extra) {
        if (extra.size() < 2 || extra[0] != 'v') throw std::runtime_error("unexpected " + extra);
        e.velocity = std::stod(extra.substr(1));
      }
      if (pitch == "x") {
        // -1 takes the place of a note number; a rest, "r", leaves midi empty but is still stored
        // and takes up time.
        e.midi.push_back(-1);
      } else if (pitch != "r") {
        std::stringstream notes(pitch);
        std::string one;
        while (std::getline(notes, one, '+'))
          e.midi.push_back(ParseNoteName(one));
      }
      // Events follow one another: "C4 q, r e, D4 q" start at beats 0, 1 and 1.5.
      beat += e.length;
      events.push_back(e);
    } catch (const std::exception& err) {
      throw std::runtime_error("in event \"" + chunk + "\": " + err.what());
    }
  }
  return events;
}

}  // namespace audio

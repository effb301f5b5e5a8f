// The saved record and its JSON text.
//
// The text is one JSON object on a single line, keys in the order of the
// fields below, no whitespace outside the strings: the same record always
// gives the same text. Reading is lenient about layout (whitespace, key order,
// keys the record does not know), and a value that cannot be read costs only
// its own field, so one odd value never throws away a player's records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/shared/game_types.h"

// The saved record; field names are the file's keys.
struct SavedGameData {
  int app_code = 0;
  int version_major = 0;
  int version_minor = 0;
  bool music_enabled = true;
  bool sound_enabled = true;
  bool vibration_enabled = true;
  std::string language = "EN";
  bool tutorial_enabled = true;
  bool tutorial_interactable = false;
  int best_score_classic = 0;
  int best_score_arcade = 0;
  int best_score_challenge = 0;
  int best_score_relax = 0;
  int best_combo_classic = 0;
  int best_combo_arcade = 0;
  int best_combo_challenge = 0;
  int best_combo_relax = 0;
  quor::ThemeType current_theme = quor::ThemeType::kDay;
  bool new_theme_available = false;
  // Written last and only when on, so a save with the marks off is the same
  // text an older game writes and reads; a file without it reads as off.
  bool color_marks_enabled = false;

  bool operator==(const SavedGameData&) const = default;
};

namespace save_codec {

// The record as its single-line JSON text.
std::string ToJsonText(const SavedGameData& record);

// The record a JSON text holds. Keys missing from the text, and keys whose
// value cannot be read (a text for a number, a fraction, a number outside 32
// bits, ...), keep their construction values; a whole number written as
// 2222.0 counts as 2222; a theme number outside the catalogue reads as Day.
// Empty when the text is not a JSON object or nests deeper than a record.
std::optional<SavedGameData> ParseJsonText(std::string_view text);

}  // namespace save_codec

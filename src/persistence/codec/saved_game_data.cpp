#include "persistence/codec/saved_game_data.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/json_checks.h"

namespace save_codec {
namespace {

using Json = nlohmann::json;

// A key newer than the record's first layout: see SavedGameData.
constexpr const char* kColorMarksKey = "color_marks_enabled";
constexpr int kMaxNesting = 8;

// Each field once, in declaration order: the writer and the reader walk the
// same list, so the file's key order cannot drift from the record's.
template <typename Record, typename Visit>
void ForEachField(Record& r, Visit&& visit) {
  visit("app_code", r.app_code);
  visit("version_major", r.version_major);
  visit("version_minor", r.version_minor);
  visit("music_enabled", r.music_enabled);
  visit("sound_enabled", r.sound_enabled);
  visit("vibration_enabled", r.vibration_enabled);
  visit("language", r.language);
  visit("tutorial_enabled", r.tutorial_enabled);
  visit("tutorial_interactable", r.tutorial_interactable);
  visit("best_score_classic", r.best_score_classic);
  visit("best_score_arcade", r.best_score_arcade);
  visit("best_score_challenge", r.best_score_challenge);
  visit("best_score_relax", r.best_score_relax);
  visit("best_combo_classic", r.best_combo_classic);
  visit("best_combo_arcade", r.best_combo_arcade);
  visit("best_combo_challenge", r.best_combo_challenge);
  visit("best_combo_relax", r.best_combo_relax);
  visit("current_theme", r.current_theme);
  visit("new_theme_available", r.new_theme_available);
}

bool Read(const Json& value, int& out) {
  const std::optional<long long> v =
      engine::JsonInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (!v) return false;
  out = static_cast<int>(*v);
  return true;
}

bool Read(const Json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool Read(const Json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

bool Read(const Json& value, quor::ThemeType& out) {
  int number = 0;
  if (!Read(value, number)) return false;
  // A theme the catalogue does not have falls back to Day rather than
  // costing the player the records next to it.
  out = number >= 0 && number < quor::kThemeTypeCount ? static_cast<quor::ThemeType>(number)
                                                      : quor::ThemeType::kDay;
  return true;
}

int Write(int v) {
  return v;
}
bool Write(bool v) {
  return v;
}
const std::string& Write(const std::string& v) {
  return v;
}
int Write(quor::ThemeType v) {
  return static_cast<int>(v);
}

}  // namespace

std::string ToJsonText(const SavedGameData& record) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  ForEachField(record, [&](const char* key, const auto& field) { object[key] = Write(field); });
  if (record.color_marks_enabled) object[kColorMarksKey] = true;
  // Compact form: no whitespace. A language text that is not UTF-8 is
  // written with replacement characters rather than failing the save.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<SavedGameData> ParseJsonText(std::string_view text) {
  // The record is flat: anything nested deeper is not a save.
  if (!engine::JsonNestingWithin(text, kMaxNesting)) return std::nullopt;
  const Json document = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;
  SavedGameData record;
  ForEachField(record, [&](const char* key, auto& field) {
    // A field that cannot be read keeps its construction value (Read writes
    // nothing when it fails): one bad value costs that field, not the
    // records beside it.
    const auto found = document.find(key);
    if (found != document.end()) static_cast<void>(Read(*found, field));
  });
  if (const auto found = document.find(kColorMarksKey); found != document.end())
    static_cast<void>(Read(*found, record.color_marks_enabled));
  return record;
}

}  // namespace save_codec

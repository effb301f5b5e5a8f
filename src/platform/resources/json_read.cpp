/*
 * Reads JSON text in two stages. ParseJsonText first counts bracket depth and hands the text to
 * nlohmann::json only when the depth is acceptable. The JsonFields getters then look up a key,
 * check its type and range, and on a problem call Fail and return a fallback. A caller can
 * therefore read several fields in a row and test ok() once before using them.
 */
#include "platform/resources/json_read.h"

#include <cmath>

namespace engine {
namespace {

constexpr int kMaxJsonDepth = 48;

// Scans brackets outside strings; the parser recurses once per level.
bool NestingWithin(std::string_view text, int max_depth) {
  // Tracks open brackets only: "[[1],[2]]" peaks at 2. Bracket kinds are not matched, because the
  // parser rejects malformed text afterwards.
  int depth = 0;
  bool in_string = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so the quote in \" does not end the string.
        ++i;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
  if (!NestingWithin(text, kMaxJsonDepth)) {
    error = "JSON nested too deeply";
    return std::nullopt;
  }
  // With exceptions off, a syntax error comes back as a discarded value, which has to be tested
  // before the document is used.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                             /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return doc;
}

double JsonFields::Number(const nlohmann::json& obj, const char* key, double fallback,
                          bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(std::string("missing \"") + key + "\"");
    return fallback;
  }
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    Fail(std::string("\"") + key + "\" is not a number");
    return fallback;
  }
  return it->get<double>();
}

long long JsonFields::Integer(const nlohmann::json& obj, const char* key, long long min,
                              long long max, long long fallback, bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(std::string("missing \"") + key + "\"");
    return fallback;
  }
  // True for signed and unsigned storage alike. A value written as 5.0 is stored as floating point
  // and refused.
  if (!it->is_number_integer()) {
    Fail(std::string("\"") + key + "\" is not a whole number");
    return fallback;
  }
  // Unsigned values above the signed range must not wrap into it.
  if (it->is_number_unsigned() &&
      it->get<unsigned long long>() > static_cast<unsigned long long>(max)) {
    Fail(std::string("\"") + key + "\" is out of range");
    return fallback;
  }
  // With a range of 0 to 255, 300 is stored unsigned and has already been refused above, while -1
  // is stored signed and is refused by the test below.
  const long long v = it->get<long long>();
  if (v < min || v > max) {
    Fail(std::string("\"") + key + "\" is out of range");
    return fallback;
  }
  return v;
}

std::string JsonFields::String(const nlohmann::json& obj, const char* key, bool required) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(std::string("missing \"") + key + "\"");
    return {};
  }
  if (!it->is_string()) {
    Fail(std::string("\"") + key + "\" is not a string");
    return {};
  }
  return it->get<std::string>();
}

// `out` needs room for `count` values. On failure it may be partly written: [1, 2, "x", 4] sets
// the first two and returns false.
bool JsonFields::Numbers(const nlohmann::json& value, const char* what, double* out, size_t count) {
  if (!value.is_array() || value.size() != count) {
    Fail(std::string("\"") + what + "\" is not an array of " + std::to_string(count) + " numbers");
    return false;
  }
  for (size_t i = 0; i < count; ++i) {
    const auto& v = value[i];
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
      Fail(std::string("\"") + what + "\" holds a value that is not a number");
      return false;
    }
    out[i] = v.get<double>();
  }
  return true;
}

std::optional<Color> JsonFields::ColorValue(const nlohmann::json& value, const char* what) {
  double c[4];
  if (!Numbers(value, what, c, 4)) return std::nullopt;
  // One number with a fraction part switches the whole array to 0..1. [255, 128, 0, 255] is
  // divided by 255, [1.0, 0.5, 0, 1] is kept as it is, and [1, 1, 1, 1] counts as bytes, giving
  // 1/255 per channel.
  bool bytes = true;
  for (const auto& v : value)
    bytes = bytes && v.is_number_integer();
  const double scale = bytes ? 255.0 : 1.0;
  float ch[4];
  for (int i = 0; i < 4; ++i) {
    const double x = c[i] / scale;
    // Tested after scaling, so one pair of bounds serves both forms: 256 as a byte gives about
    // 1.004 and fails.
    if (x < 0.0 || x > 1.0) {
      Fail(std::string("\"") + what + "\" has a channel outside " + (bytes ? "0..255" : "0..1"));
      return std::nullopt;
    }
    ch[i] = static_cast<float>(x);
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace engine

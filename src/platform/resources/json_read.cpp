/*
 * Reads JSON text into a document and pulls checked values out of it. ParseJsonText limits nesting
 * and parses, and ResourceReport::ParseObject adds the demand for a top-level object and logs
 * failures. The JsonFields getters log nothing: they record the first problem and return a
 * fallback or an empty result, so callers must test ok() or the result before using a value.
 * JsonIntOr stands apart, logging a warning and carrying on with its fallback.
 */
#include "platform/resources/json_read.h"

#include <cmath>

#include "platform/core/json_checks.h"
#include "platform/core/log.h"
#include "platform/resources/resource_log.h"

namespace engine {
namespace {

constexpr int kMaxJsonDepth = 48;

}  // namespace

int JsonIntOr(const nlohmann::json& obj, const char* key, int fallback, std::string_view where,
              int min, int max) {
  if (!obj.is_object()) return fallback;
  const auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  // An absent key is silent, while a present but unusable value is logged. The cast loses nothing
  // because both bounds are ints.
  if (const std::optional<long long> v = JsonInteger(*it, min, max)) return static_cast<int>(*v);
  LogParts("WARNING: \"", key, "\" of ", where, " is not a whole number from ", min, " to ", max,
           ": ", it->dump());
  return fallback;
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
  // Must come before the parse, as the limit is there to keep deeply nested text from reaching the
  // parser.
  if (!JsonNestingWithin(text, kMaxJsonDepth)) {
    error = "JSON nested too deeply";
    return std::nullopt;
  }
  // With exceptions off, bad text yields a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr,
                                             /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  return doc;
}

std::optional<nlohmann::json> ResourceReport::ParseObject(std::string_view text) const {
  std::string error;
  std::optional<nlohmann::json> doc = ParseJsonText(text, error);
  if (!doc) {
    Fail(error);
  } else if (!doc->is_object()) {
    Fail("top level is not an object");
    doc.reset();
  }
  return doc;
}

// nullptr_t converts to any shared_ptr, so one Fail serves loaders of different resource types.
std::nullptr_t ResourceReport::Fail(std::string_view why) const {
  ResourceError(kind_, name_, why);
  return nullptr;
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
  // The test is on the stored type, so 512.0 is refused where 512 passes.
  if (!it->is_number_integer()) {
    Fail(std::string("\"") + key + "\" is not a whole number");
    return fallback;
  }
  const std::optional<long long> v = JsonInteger(*it, min, max);
  if (!v) {
    Fail(std::string("\"") + key + "\" is out of range");
    return fallback;
  }
  return *v;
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

// On failure `out` may be partly written: a bad third value leaves the first two in place.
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
  // One fraction anywhere makes the whole array 0..1 channels. So [255, 128, 0, 255] gives 1,
  // 0.502, 0, 1, while [1, 1, 1, 1] counts as bytes and gives about 0.004 per channel; opaque
  // white needs four 255s or four 1.0s.
  bool bytes = true;
  for (const auto& v : value)
    bytes = bytes && v.is_number_integer();
  const double scale = bytes ? 255.0 : 1.0;
  float ch[4];
  for (int i = 0; i < 4; ++i) {
    const double x = c[i] / scale;
    if (x < 0.0 || x > 1.0) {
      Fail(std::string("\"") + what + "\" has a channel outside " + (bytes ? "0..255" : "0..1"));
      return std::nullopt;
    }
    ch[i] = static_cast<float>(x);
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace engine

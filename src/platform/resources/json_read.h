// Checked reading of the bundle's small JSON files. Parsing never throws and
// refuses documents nested deeper than a few dozen levels (the parser is
// recursive). Each getter reports a missing or mistyped field by setting an
// error text that the reader puts into its one log line.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace engine {

// The whole number at `key` of `obj` within [min, max] (through
// JsonInteger); `fallback` when absent, and also, with one log line naming
// `where`, when the value is not such a number.
int JsonIntOr(const nlohmann::json& obj, const char* key, int fallback, std::string_view where,
              int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max());

// The parsed document, or nothing with `error` set.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

// Reading one JSON resource file: its top-level object, and each failure
// logged as one ResourceError naming the resource's kind and name.
class ResourceReport {
 public:
  // Both views must outlive the report.
  ResourceReport(std::string_view kind, std::string_view name) : kind_(kind), name_(name) {}

  // The top-level object, or nothing after logging why the text is not valid
  // JSON or not an object.
  std::optional<nlohmann::json> ParseObject(std::string_view text) const;
  // Logs `why` and gives nullptr, for `return report.Fail(...)`.
  std::nullptr_t Fail(std::string_view why) const;

 private:
  std::string_view kind_;
  std::string_view name_;
};

// Collects the first problem found while reading fields of one document.
class JsonFields {
 public:
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void Fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
  }

  // A finite number; `fallback` when absent and not `required`.
  double Number(const nlohmann::json& obj, const char* key, double fallback, bool required);
  // A whole number within [min, max].
  long long Integer(const nlohmann::json& obj, const char* key, long long min, long long max,
                    long long fallback, bool required);
  std::string String(const nlohmann::json& obj, const char* key, bool required);
  // An array of exactly `count` finite numbers written into `out`.
  bool Numbers(const nlohmann::json& value, const char* what, double* out, size_t count);
  // A colour written as [r, g, b, a]: whole numbers are 0..255 bytes, numbers
  // with a fraction part (1.0, 0.5) are 0..1 channels.
  std::optional<Color> ColorValue(const nlohmann::json& value, const char* what);

 private:
  std::string error_;
};

}  // namespace engine

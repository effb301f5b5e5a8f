// Checks every JSON reader shares: how deep a text may nest before it is
// parsed, and the one way whole numbers are read from a parsed value.
// Header-only, so the save codec uses them without the engine.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// False when brackets outside strings nest deeper than `max_depth`: the
// parsed tree is walked recursively, so depth is refused before parsing.
inline bool JsonNestingWithin(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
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

// A whole number: a number with no fraction (7, -7, 7.0) inside [min, max].
// A text, a boolean, a fraction, a number beyond the range (1e10, 2^31 for
// an int) or one that is not finite gives nothing, so no caller ever
// converts an out-of-range double.

inline std::optional<long long> JsonInteger(const nlohmann::json& value, long long min,
                                            long long max) {
  if (value.is_number_unsigned()) {
    const auto v = value.get<std::uint64_t>();
    if (max < 0 || v > static_cast<std::uint64_t>(max)) return std::nullopt;
    const auto s = static_cast<long long>(v);
    if (s < min) return std::nullopt;
    return s;
  }
  if (value.is_number_integer()) {
    const auto v = value.get<std::int64_t>();
    if (v < min || v > max) return std::nullopt;
    return static_cast<long long>(v);
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    // Compared as doubles before any conversion: the range check itself
    // must not be the undefined conversion. 2^63 is exact in a double.
    if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
    if (v < -9223372036854775808.0 || v >= 9223372036854775808.0) return std::nullopt;
    const auto s = static_cast<long long>(v);
    if (s < min || s > max) return std::nullopt;
    return s;
  }
  return std::nullopt;
}

}  // namespace engine

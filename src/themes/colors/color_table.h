// Turns a GameColor into its four 8-bit channels. The table is constant data,
// shared and read-only.
//
// An index outside the table is a caller error (every caller passes a GameColor
// value). It never reads outside the table: it reports one line through the
// error handler ("ERROR: colour index 108 is out of range (0 to 107)") and
// answers kTransparent, in every build type, so painting shows nothing and the
// game carries on.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/math.h"
#include "themes/colors/game_color.h"

namespace quor {

// One table entry: red, green, blue, alpha, 0 to 255 each.
struct ColorRGBA8 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr bool operator==(const ColorRGBA8&) const = default;
};

class ColorTable {
 public:
  using ErrorHandler = void (*)(std::string_view line);

  ColorTable() = delete;

  static bool Contains(int color) { return color >= 0 && color < kGameColorCount; }

  static ColorRGBA8 ColorRGBA(int color);
  static ColorRGBA8 ColorRGBA(GameColor color) { return ColorRGBA(static_cast<int>(color)); }

  // The same colour with float channels (each channel / 255), as the renderer takes it.
  static engine::Color ColorFloat(GameColor color);

  // Where out-of-range lines go; the engine's log by default. Passing nullptr
  // restores the default.
  static void SetErrorHandler(ErrorHandler handler);
};

}  // namespace quor

// The debug console's store: up to kMaxLines coloured lines kept for the
// whole run (never cleared), of which the panel shows the last
// kMaxLinesInConsole, newest at the bottom. Once the store is full further
// prints are ignored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {
class TextLabel;
}

struct ConsoleTextLine {
  std::string text_line_;
  engine::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
};

class DebugConsole {
 public:
  static constexpr int kMaxLinesInConsole = 30;
  static constexpr int kMaxLines = 1000;

  // Stores a line and redraws `panel` (when there is one); false when the
  // store is full and the print was ignored.
  bool Append(std::string_view msg, engine::Color color, engine::TextLabel* panel);
  // Redraws `panel` from the stored lines, in white.
  void Redraw(engine::TextLabel* panel);

  // Lines stored so far, and the first of them the panel shows.
  int32_t LineCount() const { return current_lines_; }
  int32_t FirstShownLine() const { return first_line_; }
  const ConsoleTextLine& Line(int32_t i) const {
    return console_text_[static_cast<std::size_t>(i)];
  }

  bool Enabled() const { return console_enabled_; }
  void SetEnabled(bool enabled) { console_enabled_ = enabled; }

 private:
  std::array<ConsoleTextLine, kMaxLines> console_text_{};  // oldest first
  int32_t first_line_ = 0;
  int32_t current_lines_ = 0;
  bool console_enabled_ = false;
  // The panel's text, rebuilt in place on every print.
  std::string buffer_;
};

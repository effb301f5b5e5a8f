#include "hud/manager/debug_console.h"

#include "platform/ui/text_label.h"

bool DebugConsole::Append(std::string_view msg, engine::Color color, engine::TextLabel* panel) {
  // A full store ignores the print entirely: nothing is stored or redrawn.
  if (current_lines_ >= kMaxLines) return false;
  ConsoleTextLine& line = console_text_[static_cast<std::size_t>(current_lines_)];
  line.text_line_.assign(msg);
  line.color_ = color;
  ++current_lines_;
  Redraw(panel);
  return true;
}

void DebugConsole::Redraw(engine::TextLabel* panel) {
  // One new line at most per call, so the window moves by one once full.
  if (current_lines_ > kMaxLinesInConsole) ++first_line_;
  if (!panel) return;
  // The panel draws every line in white; the stored colours are kept for
  // anyone reading the store.
  panel->SetColor(engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  buffer_.clear();
  for (int32_t i = first_line_; i < current_lines_; ++i) {
    buffer_ += console_text_[static_cast<std::size_t>(i)].text_line_;
    buffer_ += '\n';
  }
  panel->SetText(buffer_);
}

// The debug console: a run-long store of coloured lines and the panel that
// shows the newest of them.
#include "hud/manager/hud_manager.h"
#include "platform/ui/text_label.h"

void HudManager::SetConsoleEnabled(bool enabled) {
  console_enabled_ = enabled;
  ShowPanelDebugConsole(enabled);
}

void HudManager::ConsolePrint(std::string_view msg) {
  ConsoleAppend(msg, kConsoleWhite);
}
void HudManager::ConsolePrintSuccess(std::string_view msg) {
  ConsoleAppend(msg, kConsoleGreen);
}
void HudManager::ConsolePrintWarning(std::string_view msg) {
  ConsoleAppend(msg, kConsoleYellow);
}
void HudManager::ConsolePrintError(std::string_view msg) {
  ConsoleAppend(msg, kConsoleRed);
}

void HudManager::ConsoleAppend(std::string_view msg, engine::Color color) {
  // A full store ignores the print entirely: nothing is stored or redrawn.
  if (current_lines_ >= kMaxLines) return;
  ConsoleTextLine& line = console_text_[static_cast<std::size_t>(current_lines_)];
  line.text_line_.assign(msg);
  line.color_ = color;
  ++current_lines_;
  ConsolePrintMessage(msg);
}

void HudManager::ConsolePrintMessage(std::string_view /*msg*/) {
  // One new line at most per call, so the window moves by one once full.
  if (current_lines_ > kMaxLinesInConsole) ++first_line_;
  engine::TextLabel* label = Text(HudId::kTextDebugConsole);
  if (!label) return;
  // The panel draws every line in white; the stored colours are kept for
  // anyone reading the store.
  label->SetColor(kConsoleWhite);
  console_buffer_.clear();
  for (int32_t i = first_line_; i < current_lines_; ++i) {
    console_buffer_ += console_text_[static_cast<std::size_t>(i)].text_line_;
    console_buffer_ += '\n';
  }
  label->SetText(console_buffer_);
}

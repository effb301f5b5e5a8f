// The debug console's operations: the store and its panel (debug_console.h).
#include "hud/manager/hud_manager.h"

// The flag and the panel's visibility change together. The flag does not hold back prints: lines
// are stored while the console is off.
void HudManager::SetConsoleEnabled(bool enabled) {
  console_.SetEnabled(enabled);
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

// The colour is stored with the line, though the panel draws in white. A full store drops the line
// without notice here.
void HudManager::ConsoleAppend(std::string_view msg, engine::Color color) {
  console_.Append(msg, color, ui_.Text(HudId::kTextDebugConsole));
}

void HudManager::ConsolePrintMessage(std::string_view /*msg*/) {
  console_.Redraw(ui_.Text(HudId::kTextDebugConsole));
}

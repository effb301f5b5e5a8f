// One line of the game's log. Until the themes subsystem reaches the engine's
// log, lines go to standard error; tests install a sink to read them.
#pragma once

#include <functional>
#include <string_view>

namespace quor {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line (without its end-of-line) to the current sink.
void LogLine(std::string_view line);

// Replaces the sink; an empty function restores standard error.
void SetLogSink(LogSink sink);

}  // namespace quor

// One line of the themes' log. Lines go to the engine's log (standard error and
// its sinks) unless a test installs a sink of its own here to read them.
#pragma once

#include <functional>
#include <string_view>

namespace quor {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line (without its end-of-line) to the current sink.
void LogLine(std::string_view line);

// Replaces the sink; an empty function restores the engine's log.
void SetLogSink(LogSink sink);

}  // namespace quor

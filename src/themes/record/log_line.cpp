/*
 * Keeps one process-wide sink, created on first use, and passes each line to it, or to engine::Log
 * while it is empty.
 */
#include "themes/record/log_line.h"

#include <utility>

#include "platform/core/log.h"

namespace quor {

namespace {

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void LogLine(std::string_view line) {
  if (const LogSink& sink = Sink()) {
    sink(line);
    return;
  }
  engine::Log(line);
}

void SetLogSink(LogSink sink) {
  Sink() = std::move(sink);
}

}  // namespace quor

#include "themes/record/log_line.h"

#include <cstdio>
#include <utility>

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
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void SetLogSink(LogSink sink) {
  Sink() = std::move(sink);
}

}  // namespace quor

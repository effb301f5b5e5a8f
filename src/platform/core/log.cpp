/*
 * Sends each line to standard error, if enabled, and then to the sinks in the order they were
 * added. All callers share one LogState; sinks are held as plain pointers, so each must be removed
 * before it dies, as LogCapture does in its destructor.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

// Longer than any line the game writes while it plays.
constexpr std::size_t kLineRoom = 512;

struct LogState {
  std::vector<LogSink*> sinks;
  bool to_stderr = true;
};

// Built on first use, so logging also works from the initialisers of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log(std::string_view line) {
  LogState& state = State();
  if (state.to_stderr) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  for (LogSink* sink : state.sinks)
    sink->Write(line);
}

std::ostringstream& LogLineStream() {
  static const std::string kEmpty;
  thread_local std::ostringstream out = [] {
    std::ostringstream stream;
    stream.str(std::string(kLineRoom, ' '));  // the room every later line reuses
    return stream;
  }();
  out.str(kEmpty);  // a copy-assign into the buffer: its capacity stays
  // Resets error flags, which str() leaves alone; a failed stream would ignore later output.
  out.clear();
  return out;
}

void AddLogSink(LogSink* sink) {
  State().sinks.push_back(sink);
}

// Removes every entry for this sink, even if it was added twice.
void RemoveLogSink(LogSink* sink) {
  auto& sinks = State().sinks;
  sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void SetLogToStandardError(bool enabled) {
  State().to_stderr = enabled;
}

LogCapture::LogCapture() {
  AddLogSink(this);
}
LogCapture::~LogCapture() {
  RemoveLogSink(this);
}

void LogCapture::Write(std::string_view line) {
  lines.emplace_back(line);
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(fragment) != std::string::npos;
  }));
}

}  // namespace engine

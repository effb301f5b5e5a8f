// The log: one line per event. Every line goes to standard error and to each
// registered sink, so tests can read what the game reported. Lines are built
// only when something happens, never per frame.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(std::string_view line) = 0;
};

// Writes one line (without its line break) to standard error and every sink.
void Log(std::string_view line);

// The stream LogParts builds its line in: one per thread, emptied before each
// line but keeping its storage, so a line no longer than earlier ones (and
// than the room reserved at first use) allocates nothing. A game that logs a
// state change during play stays allocation-free.
std::ostringstream& LogLineStream();

// Joins the parts with operator<< into one line.
template <class... Parts>
void LogParts(const Parts&... parts) {
  std::ostringstream& out = LogLineStream();
  (out << ... << parts);
#if defined(__EMSCRIPTEN__)
  Log(out.str());  // the browser build's C++ library has no view() yet
#else
  Log(out.view());
#endif
}

void AddLogSink(LogSink* sink);
void RemoveLogSink(LogSink* sink);

// Silences standard error (the sinks still receive every line); for test
// programs that produce many expected warnings.
void SetLogToStandardError(bool enabled);

// A sink that keeps every line while it lives; tests read `lines`.
class LogCapture : public LogSink {
 public:
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  void Write(std::string_view line) override;
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear() { lines.clear(); }

  std::vector<std::string> lines;
};

}  // namespace engine

// Collects the lines the themes code logs while a test runs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "themes/record/log_line.h"

class LogCapture {
 public:
  LogCapture() {
    quor::SetLogSink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { quor::SetLogSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines logged so far, emptying the capture.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }

 private:
  std::vector<std::string> lines_;
};

// Collects the resource loader's log lines while it lives, for tests that
// check what a failure reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/resource_log.h"

class LogLines {
 public:
  LogLines() {
    lines().clear();
    engine::SetResourceLogSink([](std::string_view line) { lines().emplace_back(line); });
  }
  ~LogLines() { engine::SetResourceLogSink(nullptr); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  static std::vector<std::string>& lines() {
    static std::vector<std::string> collected;
    return collected;
  }
  size_t size() const { return lines().size(); }
  void clear() { lines().clear(); }
  int Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines())
      n += l.find(fragment) != std::string::npos;
    return n;
  }
  std::string All() const {
    std::string out;
    for (const auto& l : lines())
      out += l + "\n";
    return out;
  }
};

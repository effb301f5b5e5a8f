// The engine log's lines while a test runs, with standard error kept quiet
// (the tests provoke many expected errors).
#pragma once

#include <string>
#include <vector>

#include "platform/core/log.h"

class LogLines : public engine::LogCapture {
 public:
  LogLines() { engine::SetLogToStandardError(false); }
  ~LogLines() override { engine::SetLogToStandardError(true); }

  size_t size() const { return lines.size(); }
  void clear() { Clear(); }
  const std::string& Line(size_t i) const { return lines.at(i); }
  std::string All() const {
    std::string out;
    for (const auto& l : lines)
      out += l + "\n";
    return out;
  }
};

/*
 * Sends log lines to a replaceable sink that is never null, so MotionLog calls it unchecked.
 */
#include "platform/motion/motion_log.h"

#include <cstdio>

namespace engine {
namespace {

void StderrSink(std::string_view line) {
  // The explicit length is needed because a string_view may lack a terminating zero.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

MotionLogSink g_sink = &StderrSink;

}  // namespace

void SetMotionLogSink(MotionLogSink sink) {
  g_sink = sink != nullptr ? sink : &StderrSink;
}

void MotionLog(std::string_view line) {
  g_sink(line);
}

}  // namespace engine

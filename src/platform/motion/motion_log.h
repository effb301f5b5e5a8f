// Where the motion module reports the rare events worth a log line (a pool
// outgrowing its reserve). The engine points this at its own log; until then
// lines go to standard error.
#pragma once

#include <string_view>

namespace engine {

using MotionLogSink = void (*)(std::string_view line);

// nullptr restores the standard-error default.
void SetMotionLogSink(MotionLogSink sink);
void MotionLog(std::string_view line);

}  // namespace engine

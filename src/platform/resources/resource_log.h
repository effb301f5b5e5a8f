// How the resource loader reports a missing or broken asset: one line per
// failure, beginning "ERROR: " or "WARNING: " and naming the resource, through
// the engine's log (standard error plus the sinks tests read).
#pragma once

#include <string>
#include <string_view>

namespace engine {

void ResourceLog(std::string_view line);

// A resource name made safe to print: control characters, quotes, backslashes
// and non-ASCII bytes become \xNN, and very long names are cut, so a hostile
// name cannot forge or flood log lines.
std::string PrintableName(std::string_view name);

}  // namespace engine

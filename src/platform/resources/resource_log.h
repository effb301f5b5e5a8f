// How the resource loader reports a missing or broken asset: one line per
// failure, beginning "ERROR: " or "WARNING: " and naming the resource, through
// the engine's log (standard error plus the sinks tests read).
#pragma once

#include <string>
#include <string_view>

namespace engine {

void ResourceLog(std::string_view line);

// Logs why one resource could not be read:
// ERROR: <kind> "<printable name>": <why>
void ResourceError(std::string_view kind, std::string_view name, std::string_view why);

// A resource name made safe to print: control characters, quotes, backslashes
// and non-ASCII bytes become \xNN, and very long names are cut, so a hostile
// name cannot forge or flood log lines.
std::string PrintableName(std::string_view name);

}  // namespace engine

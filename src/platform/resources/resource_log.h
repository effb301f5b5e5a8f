// Where the resource loader reports a missing or broken asset: one line per
// failure, beginning "ERROR: " or "WARNING: " and naming the resource. Lines go
// to standard error and to the sink a test installs.
#pragma once

#include <string>
#include <string_view>

namespace engine {

using ResourceLogSink = void (*)(std::string_view line);

// nullptr restores the standard-error default.
void SetResourceLogSink(ResourceLogSink sink);
void ResourceLog(std::string_view line);

// A resource name made safe to print: control characters and non-ASCII bytes
// become \xNN, and very long names are cut, so a hostile name cannot forge or
// flood log lines.
std::string PrintableName(std::string_view name);

}  // namespace engine

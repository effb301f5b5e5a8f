// Where the game finds its baked bundle when started without --bundle.
//
// An installed game keeps its bundle at a fixed place relative to its own
// executable (BRIMBLOW_INSTALLED_BUNDLE, e.g. "../share/brimblow/bundle" from
// bin/); a game run from its build folder uses the build's bundle
// (BRIMBLOW_DEFAULT_BUNDLE). Both come from src/app/CMakeLists.txt.
#pragma once

#include <filesystem>

namespace app {

// The installed bundle beside `executable` when that folder exists, else the
// build's bundle. `executable` is the game's own path (see ExecutablePath).
std::filesystem::path DefaultBundleDir(const std::filesystem::path& executable);

// The running program's own file (/proc/self/exe), or `fallback` (argv[0])
// when the system does not say.
std::filesystem::path ExecutablePath(const char* fallback);

}  // namespace app

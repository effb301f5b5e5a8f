// The baked bundle the tests read: BRIMBLOW_BUNDLE_DIR from the environment
// when set, else the bundle folder of this build.
#pragma once

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path TestBundleDir() {
  if (const char* env = std::getenv("BRIMBLOW_BUNDLE_DIR"); env != nullptr && *env != '\0') {
    return env;
  }
  return BRIMBLOW_BUNDLE_DIR;
}

/*
 * Picks the bundle folder by probing the disk, using error codes so that a failed lookup falls
 * back instead of throwing.
 */
#include "app/install_paths.h"

#include <system_error>

namespace app {
namespace fs = std::filesystem;

fs::path DefaultBundleDir(const fs::path& executable) {
  std::error_code error;
  const fs::path installed =
      (executable.parent_path() / BRIMBLOW_INSTALLED_BUNDLE).lexically_normal();
  // With an empty path the relative folder would resolve against the working directory, so it is
  // not accepted.
  if (!executable.empty() && fs::is_directory(installed, error)) return installed;
  return fs::path(BRIMBLOW_DEFAULT_BUNDLE);
}

fs::path ExecutablePath(const char* fallback) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  if (fallback == nullptr || *fallback == '\0') return {};
  self = fs::absolute(fallback, error);
  return error ? fs::path() : self;
}

}  // namespace app

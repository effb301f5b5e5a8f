// Turns a resource name ("Atlas/AtlasUI", "Languages/LocalizationText") into a
// file inside the bundle folder, and reads that file.
//
// A name is a relative path of '/'-separated folders. It never leaves the
// bundle: absolute names, "." and ".." segments, empty segments, backslashes,
// colons, NUL and other control characters are refused, and the final path is
// checked again after symbolic links are followed. The first folder is matched
// without regard to letter case when no folder of that exact spelling exists,
// so "languages/HudLocalConfig_Regular" reaches "Languages/".
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Largest file the loader reads; anything bigger is treated as broken.
inline constexpr std::uintmax_t kMaxResourceFileBytes = 64u * 1024u * 1024u;

// Why a name was refused, or nullptr when it is acceptable.
const char* ResourceNameProblem(std::string_view name);

class BundleFolder {
 public:
  BundleFolder() = default;
  explicit BundleFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // The file for `name` + `extension` ("" or ".png" ...), or nothing when the
  // name is refused or no such regular file exists inside the root; then
  // `problem` (if given) says why. Logs nothing: callers name the resource
  // kind in their own line.
  std::optional<std::filesystem::path> Resolve(std::string_view name, std::string_view extension,
                                               std::string* problem = nullptr) const;

  // Re-reads the list of top-level folders (after the bundle changed on disk).
  void Rescan();

 private:
  std::filesystem::path root_;                           // canonical
  std::map<std::string, std::string> folders_by_lower_;  // "languages" -> "Languages"
};

// Reads a whole file; nothing if it cannot be opened or exceeds the cap.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);

}  // namespace engine

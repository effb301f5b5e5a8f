/*
 * Maps a resource name to a regular file below a root folder and reads file bytes. Resolve checks
 * the name as text, corrects the case of its first folder from the map Rescan fills, then
 * canonicalises the file and compares it with the root. That map shows the disk as it was at the
 * last Rescan, and root_ must be set before Rescan runs.
 */
#include "platform/resources/resource_path.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxNameLength = 512;

std::string Lower(std::string_view s) {
  std::string out(s);
  // Takes unsigned char because std::tolower is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// True when `path` is `root` itself or lies beneath it (both canonical).
bool IsInside(const fs::path& root, const fs::path& path) {
  // Compares whole path components, not text, so "/data/bundle2" is not inside "/data/bundle".
  auto r = root.begin();
  auto p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

}  // namespace

const char* ResourceNameProblem(std::string_view name) {
  if (name.empty()) return "empty name";
  if (name.size() > kMaxNameLength) return "name too long";
  if (name.front() == '/') return "absolute name";
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == 0) return "NUL character in name";
    if (c < 0x20 || c == 0x7f) return "control character in name";
    if (c == '\\') return "backslash in name";
    if (c == ':') return "colon in name";
  }
  size_t start = 0;
  // The `<=` gives a trailing slash one last, empty segment: for "Atlas/", start reaches 6, equal
  // to the size, and the name is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view segment = name.substr(start, end - start);
    if (segment.empty()) return "empty folder in name";
    if (segment == "..") return "\"..\" in name";
    if (segment == ".") return "\".\" in name";
    start = end + 1;
  }
  return nullptr;
}

BundleFolder::BundleFolder(fs::path root) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(root, ec);
  // If canonicalising fails, the root is only normalised as text.
  root_ = ec ? root.lexically_normal() : canonical;
  Rescan();
}

void BundleFolder::Rescan() {
  folders_by_lower_.clear();
  std::error_code ec;
  // The error_code forms keep listing from throwing. A root that cannot be listed leaves the map
  // empty, and only exact folder names then resolve.
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code dir_ec;
    if (!it->is_directory(dir_ec)) continue;
    const std::string folder = it->path().filename().string();
    // Two folders that differ only in case: keep the first in sorted order so
    // the choice does not depend on the directory's listing order.
    auto [pos, inserted] = folders_by_lower_.emplace(Lower(folder), folder);
    // Of "audio" and "Audio", "Audio" is kept, since capitals sort first.
    if (!inserted && folder < pos->second) pos->second = folder;
  }
}

std::optional<fs::path> BundleFolder::Resolve(std::string_view name, std::string_view extension,
                                              std::string* problem) const {
  auto fail = [problem](std::string why) -> std::optional<fs::path> {
    if (problem != nullptr) *problem = std::move(why);
    return std::nullopt;
  };
  if (const char* refused = ResourceNameProblem(name)) return fail(refused);
  if (root_.empty()) return fail("no bundle folder set");

  std::string relative(name);
  relative += extension;
  const size_t slash = relative.find('/');
  if (slash != std::string::npos) {
    const std::string first = relative.substr(0, slash);
    std::error_code ec;
    // The exact spelling is tried on disk first, and the map is consulted only when that fails. A
    // name without a slash skips this step.
    if (!fs::is_directory(root_ / first, ec)) {
      auto it = folders_by_lower_.find(Lower(first));
      if (it != folders_by_lower_.end()) relative.replace(0, slash, it->second);
    }
  }

  const fs::path candidate = root_ / fs::path(relative).lexically_normal();
  std::error_code ec;
  // Resources::ReadResource tests for the prefix "file not found" to decide whether to try its
  // next extension, so keep the two in step.
  if (!fs::is_regular_file(candidate, ec)) return fail("file not found: " + relative);
  // Follows symbolic links, so a link inside the bundle that points elsewhere is refused by the
  // next check.
  const fs::path real = fs::weakly_canonical(candidate, ec);
  if (ec || !IsInside(root_, real)) return fail("file lies outside the bundle: " + relative);
  return real;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // The size is checked before the buffer is allocated.
  if (ec || size > kMaxResourceFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<size_t>(size));
  // An empty file skips the read and returns an empty vector, which differs from the nothing
  // returned on failure.
  if (size > 0 &&
      !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return std::nullopt;
  }
  // The file may have shrunk between the size query and the read.
  if (static_cast<std::uintmax_t>(in.gcount()) != size && size > 0) return std::nullopt;
  return bytes;
}

}  // namespace engine

// Reading and safely replacing the small text file a save lives in.
//
// Reading opens regular files only and never blocks (a FIFO or a device at
// the path is refused at once). Writing goes to a fresh temporary file of a
// unique name in the same folder (created exclusively, so nothing planted at
// a name is ever written through), flushed to the disk and renamed over the
// save: at every moment the save holds either its old content or the new
// one, and two instances saving together each replace it whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace save_file {

enum class ReadStatus {
  kRead,        // `text` holds the whole file
  kMissing,     // nothing at the path
  kUnreadable,  // there, but not to be read: permissions, not a regular file, I/O error
  kTooLarge,    // a regular file longer than the limit: not one of ours
};

struct ReadResult {
  ReadStatus status = ReadStatus::kMissing;
  std::string text;
  std::string why;  // for kUnreadable: the system's reason
};

// The file's whole content when it is a readable regular file of at most
// `max_bytes`.
ReadResult Read(const std::filesystem::path& path, std::size_t max_bytes);

// Convenience: the content, or nothing for any status but kRead.
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::size_t max_bytes);

// Writes `text` to a new temporary file next to `path`, flushes it and
// renames it over `path`. False (leaving `path` untouched and no temporary
// file behind) on failure.
bool ReplaceWith(const std::filesystem::path& path, std::string_view text);

// Temporary files of saves of `path` that were never renamed (a save cut
// short), newest first.
std::vector<std::filesystem::path> LeftoverTemporaries(const std::filesystem::path& path);

// Moves `path` aside to "<name>.aside-<UTC time>" in its folder, keeping the
// `keep` newest files moved aside and removing older ones. The new name, or
// nothing when the move failed.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, int keep);

}  // namespace save_file

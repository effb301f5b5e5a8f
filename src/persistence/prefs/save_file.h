// Reading and safely replacing the small text file a save lives in.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace save_file {

// The file's whole content; empty optional when it cannot be read or is
// longer than `max_bytes` (no save is anywhere near that).
std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::size_t max_bytes);

// Writes `text` to a temporary file in the same folder, flushes it to the
// disk and renames it over `path`: at every moment `path` holds either the
// old content or the new one. False (leaving `path` untouched) on failure.
bool ReplaceWith(const std::filesystem::path& path, std::string_view text);

}  // namespace save_file

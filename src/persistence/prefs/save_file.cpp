#include "persistence/prefs/save_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <system_error>

namespace save_file {
namespace {

// "<save>.XXXXXX.tmp": mkostemps fills the six letters.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kAsideInfix = ".aside-";

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now; false when the close reports a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// write may accept only part of the text, so the loop drops what was taken and goes on; an
// interrupted call is retried.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// So that the rename itself survives a power cut. Some file systems cannot
// sync a folder; the save is still whole then.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  static_cast<void>(::fsync(fd));
  ::close(fd);
}

bool IsTemporaryOf(const std::string& name, const std::string& save_name) {
  if (!name.starts_with(save_name) || !name.ends_with(kTemporarySuffix)) return false;
  const std::size_t middle = name.size() - save_name.size() - kTemporarySuffix.size();
  // The fixed name of earlier versions, or a unique one.
  return middle == 0 || (middle == 7 && name[save_name.size()] == '.');
}

// Fixed width, so names sort by age: "20261224T131500.123456789Z".
std::string UtcStamp(const timespec& at) {
  std::tm utc{};
  ::gmtime_r(&at.tv_sec, &utc);
  char seconds[32];
  std::strftime(seconds, sizeof seconds, "%Y%m%dT%H%M%S", &utc);
  char text[48];
  std::snprintf(text, sizeof text, "%s.%09ldZ", seconds, static_cast<long>(at.tv_nsec));
  return text;
}

}  // namespace

ReadResult Read(const std::filesystem::path& path, std::size_t max_bytes) {
  ReadResult result;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a
  // writer forever. O_NOCTTY: a terminal at the path never becomes ours.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return result;
    result.status = ReadStatus::kUnreadable;
    result.why = std::strerror(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    result.status = ReadStatus::kUnreadable;
    result.why = "not a regular file";
    return result;
  }
  if (static_cast<unsigned long long>(info.st_size) > max_bytes) {
    result.status = ReadStatus::kTooLarge;
    return result;
  }
  std::string text(max_bytes + 1, '\0');
  std::size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result.status = ReadStatus::kUnreadable;
      result.why = std::strerror(errno);
      return result;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > max_bytes) {  // grew while being read
    result.status = ReadStatus::kTooLarge;
    return result;
  }
  text.resize(got);
  result.status = ReadStatus::kRead;
  result.text = std::move(text);
  return result;
}

std::optional<std::string> ReadWhole(const std::filesystem::path& path, std::size_t max_bytes) {
  ReadResult result = Read(path, max_bytes);
  if (result.status != ReadStatus::kRead) return std::nullopt;
  return std::move(result.text);
}

bool ReplaceWith(const std::filesystem::path& path, std::string_view text) {
  std::string temporary = path.string() + ".XXXXXX" + std::string(kTemporarySuffix);
  // O_CREAT | O_EXCL under a fresh name: a link or file already there is
  // never opened, and each instance writes its own file.
  Fd fd(::mkostemps(temporary.data(), static_cast<int>(kTemporarySuffix.size()), O_CLOEXEC));
  if (fd.get() < 0) return false;
  const bool written = WriteAll(fd.get(), text) && ::fsync(fd.get()) == 0;
  const bool closed = fd.Close();
  if (written && closed && ::rename(temporary.c_str(), path.c_str()) == 0) {
    SyncFolder(path.parent_path());
    return true;
  }
  ::unlink(temporary.c_str());
  return false;
}

std::vector<std::filesystem::path> LeftoverTemporaries(const std::filesystem::path& path) {
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
  const std::string save_name = path.filename().string();
  std::error_code error;
  std::filesystem::directory_iterator it(path.parent_path(), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (!IsTemporaryOf(it->path().filename().string(), save_name)) continue;
    if (!it->is_regular_file(error)) continue;
    found.emplace_back(it->last_write_time(error), it->path());
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a > b; });
  std::vector<std::filesystem::path> out;
  for (auto& f : found)
    out.push_back(std::move(f.second));
  return out;
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path, int keep) {
  const std::string prefix = path.filename().string() + std::string(kAsideInfix);
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::filesystem::path aside;
  std::error_code error;
  do {
    aside = path;
    aside += std::string(kAsideInfix) + UtcStamp(now);
    ++now.tv_nsec;  // the same moment twice: the next name (still below 10^9 in practice)
  } while (std::filesystem::exists(aside, error));
  if (::rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;

  std::vector<std::filesystem::path> kept;
  std::filesystem::directory_iterator it(path.parent_path(), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (it->path().filename().string().starts_with(prefix)) kept.push_back(it->path());
  }
  std::sort(kept.begin(), kept.end(), std::greater<>());  // newest first
  for (std::size_t i = static_cast<std::size_t>(std::max(keep, 1)); i < kept.size(); ++i)
    std::filesystem::remove(kept[i], error);
  return aside;
}

}  // namespace save_file

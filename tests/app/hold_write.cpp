// Preloaded into the game by app_quit_test.sh (LD_PRELOAD) to hold its next
// write to a socket, its display connection, while the test kills the
// display: the write-first order a real loss meets only now and then.
//
// With BRIMBLOW_HOLD_WRITE=DIR set: while DIR/hold exists, the next writev()
// to a socket creates DIR/held and waits until DIR/hold is gone, then writes.
#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Exists(const std::string& path) {
  struct stat status = {};
  return ::stat(path.c_str(), &status) == 0;
}

bool IsSocket(int fd) {
  struct stat status = {};
  return ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
}

void HoldIfAsked(int fd) {
  const char* dir = std::getenv("BRIMBLOW_HOLD_WRITE");
  if (dir == nullptr || !IsSocket(fd)) return;
  const std::string hold = std::string(dir) + "/hold";
  if (!Exists(hold)) return;
  const std::string held = std::string(dir) + "/held";
  if (FILE* marker = std::fopen(held.c_str(), "w")) std::fclose(marker);
  while (Exists(hold))
    ::usleep(10000);
}

}  // namespace

extern "C" ssize_t writev(int fd, const struct iovec* iov, int count) {
  using Writev = ssize_t (*)(int, const struct iovec*, int);
  static const auto real = reinterpret_cast<Writev>(::dlsym(RTLD_NEXT, "writev"));
  HoldIfAsked(fd);
  return real(fd, iov, count);
}

#include "app/simulator/sim_jobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace {

// What a child writes to its pipe: one message per match, then one with
// `done` set that carries its count of logged problems.
struct JobMessage {
  int done = 0;
  int problems = 0;
  MatchResult result;
};

bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// 1 when a whole message was read, 0 at the end of the stream, -1 on error.
int ReadMessage(int fd, JobMessage* message) {
  char* p = reinterpret_cast<char*>(message);
  size_t got = 0;
  while (got < sizeof *message) {
    const ssize_t n = read(fd, p + got, sizeof *message - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) return got == 0 ? 0 : -1;
    got += static_cast<size_t>(n);
  }
  return 1;
}

struct Job {
  pid_t pid = -1;
  int fd = -1;
  int first_seed = 0;
  int first_index = 1;
  int matches = 0;
};

[[noreturn]] void RunChild(Simulator& simulator, const Job& job, int fd,
                           const std::function<int()>& log_problems) {
  const int before = log_problems();
  bool written = true;
  bool ok = simulator.Play(job.matches, job.first_seed, job.first_index, [&](const MatchResult& r) {
    JobMessage m;
    m.result = r;
    written = written && WriteAll(fd, &m, sizeof m);
  });
  ok = ok && written;
  JobMessage end;
  end.done = 1;
  end.problems = log_problems() - before;
  ok = WriteAll(fd, &end, sizeof end) && ok;
  close(fd);
  std::fflush(nullptr);
  _exit(ok ? 0 : 1);  // no destructors: the parent owns the scene's resources
}

}  // namespace

bool RunSimulationJobs(Simulator& simulator, const SimulatorDef& def, int jobs,
                       const std::function<void(const MatchResult&)>& on_match,
                       const std::function<int()>& log_problems, int* child_problems) {
  *child_problems = 0;
  jobs = std::clamp(jobs, 1, std::max(1, def.matches));
  if (jobs == 1) return simulator.Run(on_match);
  // Loaded once, before the fork: the children share the parent's pages.
  if (!simulator.Load()) return false;
  std::fflush(nullptr);

  std::vector<Job> children(static_cast<size_t>(jobs));
  int next = 0;
  bool ok = true;
  for (int j = 0; j < jobs; ++j) {
    Job& job = children[static_cast<size_t>(j)];
    job.matches = def.matches / jobs + (j < def.matches % jobs ? 1 : 0);
    job.first_index = 1 + next;
    job.first_seed = def.seed + next;
    next += job.matches;
    int fds[2];
    if (pipe(fds) != 0) {
      ok = false;
      break;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      ok = false;
      break;
    }
    if (pid == 0) {
      close(fds[0]);
      for (int k = 0; k < j; ++k)
        close(children[static_cast<size_t>(k)].fd);
      RunChild(simulator, job, fds[1], log_problems);
    }
    close(fds[1]);
    job.pid = pid;
    job.fd = fds[0];
  }

  // In seed order: the first child's matches, then the second's, ...
  for (Job& job : children) {
    if (job.pid < 0) continue;
    bool finished = false;
    JobMessage m;
    while (ok && ReadMessage(job.fd, &m) == 1) {
      if (m.done) {
        *child_problems += m.problems;
        finished = true;
        break;
      }
      on_match(m.result);
    }
    close(job.fd);
    int status = 0;
    while (waitpid(job.pid, &status, 0) < 0 && errno == EINTR) {
    }
    ok = ok && finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

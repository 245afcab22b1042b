#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Starts helper programs without a shell and reaps them without ever blocking. A started child
// is waited for (waitpid with WNOHANG) at each reap(); one still running when this object goes
// is left to the system, which reaps it when the game exits. No signal handler is installed.
class ChildProcesses {
 public:
  ChildProcesses() = default;
  ChildProcesses(const ChildProcesses&) = delete;
  ChildProcesses& operator=(const ChildProcesses&) = delete;
  ~ChildProcesses();

  // Starts argv[0], found on PATH, with the arguments as given (posix_spawnp), standard input
  // from /dev/null and no descriptors of the game beyond standard output and error. Returns 0,
  // or the errno value when it could not start (ENOENT: no such program).
  int spawn(const std::vector<std::string>& argv);

  // Collects the children that have finished; returns how many are still running.
  std::size_t reap();

  const std::vector<pid_t>& running() const { return running_; }

 private:
  std::vector<pid_t> running_;
};

}  // namespace platform

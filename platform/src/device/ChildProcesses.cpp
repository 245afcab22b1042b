#include "platform/device/ChildProcesses.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

namespace platform {
namespace {

// Owns the spawn attributes for one call.
class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

}  // namespace

ChildProcesses::~ChildProcesses() {
  reap();
}

int ChildProcesses::spawn(const std::vector<std::string>& argv) {
  if (argv.empty() || argv.front().empty()) return EINVAL;
  reap();
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  FileActions actions;
  posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // The opener must not inherit the game's files, sockets or window connection.
  posix_spawn_file_actions_addclosefrom_np(actions.get(), 3);
#endif
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, args.front(), actions.get(), nullptr, args.data(), environ);
  if (error != 0) return error;
  running_.push_back(pid);
  return 0;
}

std::size_t ChildProcesses::reap() {
  std::erase_if(running_, [](pid_t pid) {
    int status = 0;
    pid_t result = 0;
    do {
      result = waitpid(pid, &status, WNOHANG);
    } while (result < 0 && errno == EINTR);
    // Finished (reaped now), or no longer ours to wait for (ECHILD): either way it is gone.
    return result != 0;
  });
  return running_.size();
}

}  // namespace platform

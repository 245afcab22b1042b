#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device/ChildProcesses.hpp"
#include "platform/device/UrlOpener.hpp"

namespace platform {

// Opens addresses with the desktop's opener: runs `xdg-open URL` with an argument vector, never
// through a shell, and only for the addresses urlRefusal() allows. A refused address, or an
// opener that cannot be started (xdg-open missing), gives one log line and false. Finished
// openers are reaped at each open() and at each reapChildren(), without blocking.
class SystemUrlOpener final : public UrlOpener {
 public:
  // Starts a program from an argument vector; 0 on success or an errno value. Tests give their
  // own so nothing real runs.
  using Spawn = std::function<int(const std::vector<std::string>& argv)>;

  SystemUrlOpener();
  explicit SystemUrlOpener(Spawn spawn);

  bool open(const std::string& url) override;

  // Collects finished openers; the event loop may call it now and then. Returns how many run.
  std::size_t reapChildren() { return children_.reap(); }

 private:
  ChildProcesses children_;
  Spawn spawn_;
};

}  // namespace platform

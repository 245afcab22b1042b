#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.hpp"

namespace platform::log {

// Collects every message written while it lives and restores the previous sink when it goes.
// Meant for tests on the event thread.
class ScopedLogCapture {
 public:
  struct Entry {
    Level level;
    std::string message;
  };

  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  // The messages alone, in order.
  std::vector<std::string> messages() const;
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
  Sink previous_;
};

}  // namespace platform::log

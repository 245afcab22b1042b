#pragma once

#include <string>
#include <vector>

#include "platform/device/UrlOpener.hpp"

namespace platform {

// Stand-in for tests and headless runs: records each address handed to it. It applies the same
// address rules as the real opener, so a refused address is not recorded and open() says false.
class RecordingUrlOpener final : public UrlOpener {
 public:
  bool open(const std::string& url) override;

  const std::vector<std::string>& opened() const { return opened_; }
  const std::vector<std::string>& refused() const { return refused_; }
  void clear();

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
};

}  // namespace platform

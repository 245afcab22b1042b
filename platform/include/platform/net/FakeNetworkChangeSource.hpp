#pragma once

#include "platform/net/NetworkChangeSource.hpp"

namespace platform {

// Stand-in for tests and headless runs: the network changes when the test says so.
class FakeNetworkChangeSource final : public NetworkChangeSource {
 public:
  // The loop sees one change at its next turn, however often this is called before it.
  void change() { pending_ = true; }
  bool takeChange() override {
    const bool changed = pending_;
    pending_ = false;
    return changed;
  }

 private:
  bool pending_ = false;
};

}  // namespace platform

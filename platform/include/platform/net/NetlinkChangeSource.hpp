#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/NetworkChangeSource.hpp"

namespace platform {

// The machine's network changes as the Linux kernel announces them: a non-blocking netlink
// route socket subscribed to link, address and route changes (IPv4 and IPv6). takeChange()
// drains whatever arrived with non-blocking reads, so nothing waits and no thread is needed;
// the loop, which wakes at least once a second, sees a change at its next turn. Messages that
// do not come from the kernel are ignored; an overrun socket (messages lost) counts as a change.
class NetlinkChangeSource final : public NetworkChangeSource {
 public:
  // The source, or null with the reason in `error` (no netlink on this machine).
  static std::unique_ptr<NetlinkChangeSource> open(std::string& error);
  // Takes over a datagram socket already set up (tests give one end of a socket pair); with
  // `kernelOnly` false, senders are not checked.
  NetlinkChangeSource(int fd, bool kernelOnly);
  ~NetlinkChangeSource() override;
  NetlinkChangeSource(const NetlinkChangeSource&) = delete;
  NetlinkChangeSource& operator=(const NetlinkChangeSource&) = delete;

  bool takeChange() override;

  // Whether a datagram of netlink messages holds a link, address or route change. Reads only
  // within `size` bytes, whatever the messages' lengths claim.
  static bool holdsNetworkChange(const void* datagram, std::size_t size);

 private:
  int fd_;
  bool kernelOnly_;
};

}  // namespace platform

#include "platform/net/NetlinkChangeSource.hpp"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {
constexpr int kMostReadsPerTurn = 64;
}

std::unique_ptr<NetlinkChangeSource> NetlinkChangeSource::open(std::string& error) {
  const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd < 0) {
    error = std::string("no netlink route socket: ") + std::strerror(errno);
    return nullptr;
  }
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups =
      RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = std::string("cannot listen for network changes: ") + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<NetlinkChangeSource>(fd, true);
}

NetlinkChangeSource::NetlinkChangeSource(int fd, bool kernelOnly) : fd_(fd), kernelOnly_(kernelOnly) {}

NetlinkChangeSource::~NetlinkChangeSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool NetlinkChangeSource::holdsNetworkChange(const void* datagram, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(datagram);
  std::size_t offset = 0;
  while (size - offset >= sizeof(nlmsghdr)) {
    nlmsghdr header;
    std::memcpy(&header, bytes + offset, sizeof header);  // the buffer need not be aligned
    if (header.nlmsg_len < sizeof(nlmsghdr)) return false;
    // A message cut short by a small buffer still tells by its type.
    switch (header.nlmsg_type) {
      case RTM_NEWLINK:
      case RTM_DELLINK:
      case RTM_NEWADDR:
      case RTM_DELADDR:
      case RTM_NEWROUTE:
      case RTM_DELROUTE:
        return true;
      default:
        break;
    }
    // Aligned to 4 bytes in size_t, so a huge length cannot wrap round to a zero step.
    const std::size_t step = (static_cast<std::size_t>(header.nlmsg_len) + 3) & ~std::size_t{3};
    if (step > size - offset) break;
    offset += step;
  }
  return false;
}

bool NetlinkChangeSource::takeChange() {
  bool changed = false;
  std::array<unsigned char, 8192> buffer;
  // A bounded number of reads per turn, so a flood of messages cannot hold up the loop.
  for (int read = 0; read < kMostReadsPerTurn; ++read) {
    sockaddr_nl sender{};
    socklen_t senderSize = sizeof sender;
    const ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                   reinterpret_cast<sockaddr*>(&sender), &senderSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == ENOBUFS) {  // the kernel dropped messages: something changed
        changed = true;
        continue;
      }
      break;  // EAGAIN: nothing more to read
    }
    if (got == 0) break;  // nothing a route socket sends; a closed test socket says it forever
    if (kernelOnly_ && (sender.nl_family != AF_NETLINK || sender.nl_pid != 0)) continue;
    // A datagram larger than the buffer arrives cut; its first messages still tell.
    if (holdsNetworkChange(buffer.data(), static_cast<std::size_t>(got))) changed = true;
  }
  return changed;
}

}  // namespace platform

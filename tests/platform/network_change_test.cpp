// Network changes: the kernel's route notices read without blocking, and the loop's one notice
// per turn that saw a change.
#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/app/Application.hpp"
#include "platform/app/ApplicationEvent.hpp"
#include "platform/net/FakeNetworkChangeSource.hpp"
#include "platform/net/NetlinkChangeSource.hpp"

namespace platform {
namespace {

// A datagram of netlink messages of these types, each with `payload` bytes after its header.
std::vector<unsigned char> datagram(const std::vector<std::uint16_t>& types, std::size_t payload = 16) {
  std::vector<unsigned char> bytes;
  for (const std::uint16_t type : types) {
    nlmsghdr header{};
    header.nlmsg_len = static_cast<std::uint32_t>(NLMSG_LENGTH(payload));
    header.nlmsg_type = type;
    // Each message starts at the aligned end of the one before: with the default payload nlmsg_len
    // is 16 + 16 = 32, so the second header lies at byte 32. The payload stays zero.
    const std::size_t at = bytes.size();
    bytes.resize(at + NLMSG_ALIGN(header.nlmsg_len), 0);
    std::memcpy(bytes.data() + at, &header, sizeof header);
  }
  return bytes;
}

TEST(NetlinkMessages, OnlyLinkAddressAndRouteChangesCount) {
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
    bool change;
  };
  // The no-op's length is spoiled while a countable RTM_NEWADDR stays behind it, so a walk that
  // went on past the bad length would answer true and fail the row.
  std::vector<unsigned char> hugeLength = datagram({NLMSG_NOOP, RTM_NEWADDR});
  nlmsghdr huge{};
  std::memcpy(&huge, hugeLength.data(), sizeof huge);
  huge.nlmsg_len = 0xFFFFFFFEu;  // would wrap to a zero step if aligned in 32 bits
  std::memcpy(hugeLength.data(), &huge, sizeof huge);
  // The header says 16 + 64 = 80 bytes but only 20 remain; the type can still be read, so this
  // counts.
  std::vector<unsigned char> cut = datagram({RTM_DELROUTE}, 64);
  cut.resize(sizeof(nlmsghdr) + 4);

  const std::vector<Case> cases = {
      {"a link comes up", datagram({RTM_NEWLINK}), true},
      {"a link goes", datagram({RTM_DELLINK}), true},
      {"an address is added", datagram({RTM_NEWADDR}), true},
      {"an address goes", datagram({RTM_DELADDR}), true},
      {"a route is added", datagram({RTM_NEWROUTE}), true},
      {"a route goes", datagram({RTM_DELROUTE}), true},
      {"a change after other messages", datagram({NLMSG_NOOP, RTM_NEWNEIGH, RTM_NEWROUTE}), true},
      {"neighbours and no-ops only", datagram({NLMSG_NOOP, RTM_NEWNEIGH, RTM_DELNEIGH}), false},
      {"a message cut short still tells by its type", cut, true},
      {"empty", {}, false},
      {"shorter than a header", std::vector<unsigned char>(sizeof(nlmsghdr) - 1, 0xFF), false},
      {"a length below a header's",
       [] {
         // The type alone would count, yet a length of 4 cannot cover the 16-byte header, so the
         // message must be refused.
         auto bytes = datagram({RTM_NEWLINK});
         nlmsghdr h{};
         std::memcpy(&h, bytes.data(), sizeof h);
         h.nlmsg_len = 4;
         std::memcpy(bytes.data(), &h, sizeof h);
         return bytes;
       }(),
       false},
      {"a huge length ends the walk", hugeLength, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NetlinkChangeSource::holdsNetworkChange(c.bytes.data(), c.bytes.size()), c.change);
  }
}

// A local datagram socket pair stands in for the kernel: the test writes netlink bytes to peer and
// the source reads the other end. Datagrams keep their boundaries, so each send arrives as a
// datagram of its own.
class NetlinkSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    int ends[2];
    // SOCK_NONBLOCK holds for both ends, so a read from an empty queue fails at once instead of
    // hanging. If the call fails, peer is still -1 and TearDown closes nothing.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0, ends), 0);
    source = std::make_unique<NetlinkChangeSource>(ends[0], false);
    peer = ends[1];
  }
  void TearDown() override {
    if (peer >= 0) ::close(peer);
  }
  void send(const std::vector<unsigned char>& bytes) {
    ASSERT_EQ(::send(peer, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
  }

  std::unique_ptr<NetlinkChangeSource> source;
  int peer = -1;
};

TEST_F(NetlinkSocket, ABurstOfChangesIsOneChangeAndReadingNeverBlocks) {
  EXPECT_FALSE(source->takeChange());  // nothing arrived: returns at once
  send(datagram({RTM_NEWLINK}));
  send(datagram({RTM_NEWADDR}));
  send(datagram({RTM_NEWROUTE}));
  EXPECT_TRUE(source->takeChange());
  EXPECT_FALSE(source->takeChange());  // all three were read together
  send(datagram({RTM_NEWNEIGH}));
  EXPECT_FALSE(source->takeChange());
}

TEST_F(NetlinkSocket, AClosedPeerEndsTheReadWithoutAChange) {
  ::close(peer);
  // Without this TearDown would close the same descriptor number a second time.
  peer = -1;
  EXPECT_FALSE(source->takeChange());
}

TEST(NetlinkKernel, OpensWhereTheMachineHasNetlinkAndReportsNothingUnasked) {
  std::string error;
  auto source = NetlinkChangeSource::open(error);
  if (!source) GTEST_SKIP() << error;
  EXPECT_TRUE(error.empty());
  // Whatever this machine does meanwhile, the read returns at once.
  source->takeChange();
}

// A real change in a network of the test's own: a child process in new user and network
// namespaces brings its loopback link up, and the kernel's notice must reach the source.
TEST(NetlinkKernel, ALinkComingUpIsAChange) {
  constexpr int kSkip = 77;
  // The child reports by exit code, as gtest failures recorded there would stay in its own copy of
  // memory. It leaves by _exit so that output buffers and exit handlers inherited from the parent
  // do not run twice.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Just the child moves, so the test runner keeps its network. The new user namespace gives it
    // the rights to make a network namespace and change links there without root.
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) ::_exit(kSkip);
    std::string error;
    // Opened after unshare, since a socket belongs to the network namespace it was made in, and
    // before the link changes, since earlier notices would not be queued for it.
    auto source = NetlinkChangeSource::open(error);
    if (!source) ::_exit(kSkip);
    if (source->takeChange()) ::_exit(2);  // nothing happened yet
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    if (fd < 0 || ::ioctl(fd, SIOCGIFFLAGS, &request) != 0) ::_exit(kSkip);
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    if (::ioctl(fd, SIOCSIFFLAGS, &request) != 0) ::_exit(kSkip);
    ::usleep(50'000);  // the kernel's notice is queued by now
    if (!source->takeChange()) ::_exit(3);
    ::_exit(source->takeChange() ? 4 : 0);  // read once, then quiet again
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child killed by a signal has no exit code, so this must hold before WEXITSTATUS is read.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no private network namespace here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: a change before any, 3: no change seen, 4: seen twice";
}

TEST(NetworkChangeLoop, EachTurnThatSawAChangeSendsOneNotice) {
  ManualClock clock;
  auto fake = std::make_shared<FakeNetworkChangeSource>();
  Application::Config config;
  config.headless = true;
  config.clock = &clock;
  config.networkChanges = fake;
  auto app = std::move(Application::create(config).app);
  ASSERT_EQ(app->networkChanges(), fake.get());
  int notices = 0;
  app->events().addListener(ApplicationEvent::NETWORK_CHANGE, [&](Event&) { ++notices; });

  app->step();
  EXPECT_EQ(notices, 0);
  fake->change();
  fake->change();
  // Two changes before one turn give one notice. That turn uses them up, so the time advanced next
  // adds none.
  app->step();
  EXPECT_EQ(notices, 1);
  app->advance(5000);
  EXPECT_EQ(notices, 1);
  fake->change();
  app->step();
  EXPECT_EQ(notices, 2);
}

TEST(NetworkChangeLoop, HeadlessRunsGetAFakeSource) {
  ManualClock clock;
  Application::Config config;
  config.headless = true;
  config.clock = &clock;
  auto app = std::move(Application::create(config).app);
  // A null source and one of another type both make the cast null, so one check covers both.
  EXPECT_NE(dynamic_cast<FakeNetworkChangeSource*>(app->networkChanges()), nullptr);
}

}  // namespace
}  // namespace platform

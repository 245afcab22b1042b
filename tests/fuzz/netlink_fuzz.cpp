// Feeds arbitrary bytes to the reader of the kernel's network-change messages: it must return
// within the buffer whatever the messages' lengths claim, and a copy of the bytes at another
// alignment must give the same answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/net/NetlinkChangeSource.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool change = platform::NetlinkChangeSource::holdsNetworkChange(data, size);
  std::vector<std::uint8_t> shifted(size + 1);
  if (size > 0) std::memcpy(shifted.data() + 1, data, size);
  if (platform::NetlinkChangeSource::holdsNetworkChange(shifted.data() + 1, size) != change) std::abort();
  return 0;
}

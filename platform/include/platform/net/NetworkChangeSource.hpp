#pragma once

namespace platform {

// Tells the event loop that the machine's network changed (a link, an address or a route came
// or went). The loop asks once per turn; asking never blocks.
class NetworkChangeSource {
 public:
  virtual ~NetworkChangeSource() = default;
  // True when the network changed since the last call (a burst of changes read together counts
  // once), else false.
  virtual bool takeChange() = 0;
};

}  // namespace platform

#pragma once

namespace platform::fontconfig {

// Loads fontconfig's configuration and font list once per process (later calls do nothing).
void ensureLoaded();

}  // namespace platform::fontconfig

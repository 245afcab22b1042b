#pragma once
// The real game for the targets that hand outside input to its handlers: booted once per process,
// headless, offline, with its data folder in shared memory when there is some (the stores flush
// at every change, which costs nothing there). The log is silenced: a refused input's warning
// would cost more than the input. The game is never ended; its folder is removed at exit.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log/Log.hpp"
#include "support/GameHarness.hpp"

namespace fuzzsupport {

inline coravelle::test::GameHarness& fuzzGame() {
  static coravelle::test::GameHarness* game = [] {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) ::setenv("TMPDIR", "/dev/shm", 1);
    auto* made = new coravelle::test::GameHarness();
    made->boot();
    platform::log::setSink([](platform::log::Level, std::string_view) {});
    static const std::filesystem::path folder = made->dataDir();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return made;
  }();
  return *game;
}

}  // namespace fuzzsupport

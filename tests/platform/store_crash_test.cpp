// Crash safety of a save: a game saving over and over is killed with SIGKILL at random moments,
// and each time the store must read back whole, as the last save that finished or the one that
// was under way. `make test` runs a few trials; `make crash-trials` runs 1,000
// (CORAVELLE_CRASH_TRIALS sets the number).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/log/ScopedLogCapture.hpp"
#include "platform/store/LocalStore.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// What save number `generation` holds: a payload whose length and letters follow from it, so a
// store mixing two saves, or cut short, does not read as any one of them.
std::string payloadOf(std::int64_t generation) {
  const auto length = static_cast<std::size_t>(1 + (generation * 7919) % 40000);
  return std::string(length, static_cast<char>('a' + generation % 26));
}

void fill(LocalStore& store, std::int64_t generation) {
  store.data().set("generation", static_cast<double>(generation));
  store.data().set("payload", payloadOf(generation));
}

// The child: saves generation after generation, telling the parent each one that finished.
[[noreturn]] void saveForever(const fs::path& dir, int done) {
  LocalStore store("coravelle_2", dir);
  for (std::int64_t generation = 1;; ++generation) {
    fill(store, generation);
    if (!store.flush()) ::_exit(3);
    if (::write(done, &generation, sizeof generation) != sizeof generation) ::_exit(4);
  }
}

int trials() {
  const char* asked = std::getenv("CORAVELLE_CRASH_TRIALS");
  const int n = asked ? std::atoi(asked) : 0;
  return n > 0 ? n : 20;
}

TEST(StoreCrash, AKillDuringRepeatedSavesLeavesTheOldOrTheNewStore) {
  std::string pattern = (fs::temp_directory_path() / "coravelle-crash-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;

  // How long one save takes here, so that the kills fall anywhere across several saves.
  std::chrono::nanoseconds saveTime{};
  {
    LocalStore store("timing", root / "timing");
    fs::create_directories(root / "timing");
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t g = 1; g <= 10; ++g) {
      fill(store, g);
      ASSERT_TRUE(store.flush());
    }
    saveTime = (std::chrono::steady_clock::now() - start) / 10;
  }
  std::mt19937_64 random(20270101);
  std::uniform_int_distribution<std::int64_t> delayNs(0, 6 * saveTime.count() + 200000);

  const int n = trials();
  int killedWriting = 0;  // trials that left a temporary file: killed before its rename
  int killedMidway = 0;   // trials where the store held the save under way
  for (int trial = 0; trial < n; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const fs::path dir = root / std::to_string(trial);
    fs::create_directories(dir);
    {
      LocalStore first("coravelle_2", dir);
      fill(first, 0);
      ASSERT_TRUE(first.flush());
    }
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      saveForever(dir, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::nanoseconds(delayNs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself, status " << status;

    std::int64_t finished = 0;
    for (std::int64_t g; ::read(pipeFds[0], &g, sizeof g) == sizeof g;) finished = g;
    ::close(pipeFds[0]);

    if (fs::exists(dir / "coravelle_2.json.tmp")) ++killedWriting;
    log::ScopedLogCapture capture;
    LocalStore reread("coravelle_2", dir);
    ASSERT_TRUE(capture.entries().empty()) << capture.entries()[0].message;
    const std::int64_t generation = reread.data().get("generation").toInt();
    EXPECT_TRUE(generation == finished || generation == finished + 1)
        << "read save " << generation << " after save " << finished << " had finished";
    EXPECT_EQ(reread.data().get("payload").toText(), payloadOf(generation));
    if (generation == finished + 1) ++killedMidway;
    fs::remove_all(dir);
  }
  fs::remove_all(root);
  RecordProperty("trials", n);
  RecordProperty("killedWriting", killedWriting);
  RecordProperty("killedMidway", killedMidway);
  std::printf(
      "%d trials: %d killed before the temporary file was renamed, %d read back as the save under way\n", n,
      killedWriting, killedMidway);
}

}  // namespace
}  // namespace platform

// Coravelle: opens the game in a window.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>

#include "main/GameHost.hpp"
#include "platform/app/Application.hpp"
#include "platform/cli/LaunchOptions.hpp"
#include "platform/settings/Settings.hpp"

#ifndef CORAVELLE_SOUND_DIR
#define CORAVELLE_SOUND_DIR ""
#endif

namespace {

// What the folder given with --resources lacks, or nothing when it holds the game's files.
std::string missingResources(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return "there is no folder " + dir.string();
  for (const char* part : {"symbols/library.json", "config/settings.json", "config/app.json"})
    if (!std::filesystem::is_regular_file(dir / part, ec))
      return "the folder " + dir.string() + " holds no " + part +
             " (it wants symbols/, content/ and config/)";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const auto parsed =
      platform::parseLaunchOptions(argc, argv, platform::systemEnvironment(), CORAVELLE_RESOURCE_DIR);
  switch (parsed.outcome) {
    case platform::LaunchParse::Outcome::Help:
      std::cout << parsed.message << (parsed.message.ends_with('\n') ? "" : "\n");
      return 0;
    case platform::LaunchParse::Outcome::Error:
      std::cerr << "coravelle: " << parsed.message << "\n(coravelle --help lists the options)\n";
      return 2;
    case platform::LaunchParse::Outcome::Run:
      break;
  }
  if (const std::string missing = missingResources(parsed.options.resourceDir); !missing.empty()) {
    std::cerr << "coravelle: --resources: " << missing << '\n';
    return 2;
  }
  // The art's blurs would start a worker thread per core on first use; one does for a few
  // buttons. A value the player set stays.
  setenv("RAYON_NUM_THREADS", "1", 0);
  // Pictures and rasters are large and short-lived: they get pages of their own that go back to
  // the system when freed, instead of growing the heap for good.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);

  try {
    // A broken settings file is reported before any window opens.
    (void)platform::Settings::load(parsed.options.resourceDir / "config" / "settings.json",
                                   parsed.options.settingsFile);
    platform::Application::Config config;
    config.launch = parsed.options;
    config.backKeyQuits = false;  // the game decides what the back key does
    auto created = platform::Application::create(config);
    if (!created.app) {
      std::cerr << created.error << '\n';
      return 1;
    }
    coravelle::GameHost::Options options;
    options.resourceDir = parsed.options.resourceDir;
    options.soundDir = *CORAVELLE_SOUND_DIR ? std::filesystem::path(CORAVELLE_SOUND_DIR)
                                            : parsed.options.resourceDir / "sounds";
    options.dataDir = parsed.options.dataDir;
    options.settingsFile = parsed.options.settingsFile;
    coravelle::GameHost host(*created.app, options);
    host.start();
    return created.app->run();
  } catch (const std::exception& e) {
    std::cerr << "coravelle: " << e.what() << '\n';
    return 1;
  }
}

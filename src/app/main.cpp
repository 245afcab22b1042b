// Coravelle: opens the game in a window.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>

#include "main/GameHost.hpp"
#include "platform/app/Application.hpp"
#include "platform/cli/LaunchOptions.hpp"

#ifndef CORAVELLE_SOUND_DIR
#define CORAVELLE_SOUND_DIR ""
#endif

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

  try {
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

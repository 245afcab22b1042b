#pragma once
// What the tours share: the screenshots they write, a tap that finds the screens a character laid
// into the choose-a-date screen, and the first-time player's way in.
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "platform/display/Container.hpp"
#include "support/GameHarness.hpp"
#include "support/StageDriver.hpp"

namespace coravelle::test::tour {

// The tours' folder, made if missing.
inline std::filesystem::path outDir() {
  const std::filesystem::path out = CORAVELLE_TOUR_DIR;
  std::filesystem::create_directories(out);
  return out;
}

// Writes the screen to <out>/<fileName>.png and prints the file's path.
inline void shoot(GameHarness& game, const std::filesystem::path& out, const std::string& fileName) {
  const std::filesystem::path file = out / (fileName + ".png");
  game.screenshot(file);
  std::cout << file.string() << '\n';
}

// A screenshot taker for one tour: shot("name") writes <out>/<prefix>name.png.
inline std::function<void(const std::string&)> shooter(GameHarness& game, const std::string& prefix) {
  return [&game, prefix, out = outDir()](const std::string& name) { shoot(game, out, prefix + name); };
}

// A tap on a screen that a character laid into the choose-a-date screen, top first, else where
// the harness finds it.
inline void tapScreen(GameHarness& game, std::string_view path) {
  if (GameCore::instance() && game.core()._charSel) {
    const auto& screens = game.core()._charSel->children();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
      if (auto* screen = dynamic_cast<platform::Container*>(it->get()))
        if (auto found = screen->find(path)) {
          tapObject(game.stage(), *found, path);
          game.settle();
          return;
        }
  }
  game.tap(path);
}

// From the start to the choose-a-date screen as a first-time player named Robin who flirts with
// girls.
inline void startWithGirls(GameHarness& game) {
  game.boot();
  game.advance(4500);
  game.tap("playBtn");
  game.type("name_mc/_nameBox", "Robin");
  game.tap("_femaleBtn");
  game.tap("_startDatingBtn");
}

}  // namespace coravelle::test::tour

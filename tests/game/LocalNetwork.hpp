#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalHttpServer.hpp"

namespace coravelle::test {

// The network on this machine: a probe page that answers, so the game counts as online, and a
// local server in place of the maker's settings service, which records what the game sends.
struct LocalNetwork {
  LocalNetwork() {
    probe.answer("/", testsupport::HttpAnswer(200));
    probe.start();
    services.start();
  }

  // The harness's options for a game on this network.
  GameHarness::Options options() const {
    GameHarness::Options online;
    online.settings = R"({"network": {"probeUrl": ")" + probe.url("/") +
                      R"("}, "services": {"settingsHost": ")" + services.url("") + R"("}})";
    return online;
  }

  // Boots the game and waits for the network check's first answer.
  static void bootOnline(GameHarness& game) {
    game.boot();
    ASSERT_TRUE(game.app().waitForWeb(5000));
    game.settle();
    ASSERT_TRUE(GameCore::netConnectionAvailable);
  }

  testsupport::LocalHttpServer probe;
  testsupport::LocalHttpServer services;
};

}  // namespace coravelle::test

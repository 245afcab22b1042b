// The network check: every change of network starts a fresh probe, and the flag follows it.
#include <gtest/gtest.h>

#include <optional>

#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ApplicationEvent.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/events/EventSource.hpp"
#include "platform/services/LocalGameService.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalHttpServer.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

// The game with its network probe on a local server that answers, not yet started.
class NetworkCheck : public ::testing::Test {
 protected:
  NetworkCheck() {
    probe.answer("/", testsupport::HttpAnswer(200));
    probe.start();
    GameHarness::Options online;
    online.settings = R"({"network": {"probeUrl": ")" + probe.url("/") + R"("}})";
    game.emplace(online);
  }
  // Starts the game and waits for the first probe, which finds the device online.
  void bootOnline() {
    game->boot();
    ASSERT_TRUE(game->app().waitForWeb(5000));
    game->settle();
    ASSERT_TRUE(GameCore::netConnectionAvailable);
  }

  testsupport::LocalHttpServer probe;
  std::optional<GameHarness> game;
};

TEST_F(NetworkCheck, EachNetworkChangeProbesAgainAndTheFlagFollowsTheLastProbe) {
  game->host().gameService().steerSignInFails(true);  // the intro keeps its sign-in button
  ASSERT_NO_FATAL_FAILURE(bootOnline());
  game->advance(4500);  // the intro, with its sign-in button

  const auto networkChange = [&](int status) {
    probe.answer("/", testsupport::HttpAnswer(status));
    game->app().eventsPtr()->dispatch(platform::ApplicationEvent::NETWORK_CHANGE);
    ASSERT_TRUE(game->app().waitForWeb(5000));
    game->settle();
  };
  networkChange(503);
  EXPECT_FALSE(GameCore::netConnectionAvailable);
  game->tap("sign_btn");  // a guarded action reads the flag at the tap
  EXPECT_EQ(game->alerts().requests().size(), 1u);

  networkChange(200);
  EXPECT_TRUE(GameCore::netConnectionAvailable);
  EXPECT_EQ(probe.requestsTo("/").size(), 3u);  // one probe at start, one per change
}

TEST_F(NetworkCheck, AChangeOfTheMachinesNetworkStartsAFreshProbe) {
  ASSERT_NO_FATAL_FAILURE(bootOnline());

  probe.answer("/", testsupport::HttpAnswer(503));
  game->networkChange();  // as the kernel announces a lost route
  ASSERT_TRUE(game->app().waitForWeb(5000));
  game->settle();
  EXPECT_FALSE(GameCore::netConnectionAvailable);
  EXPECT_EQ(probe.requestsTo("/").size(), 2u);
}

}  // namespace
}  // namespace coravelle

// Push registration with the maker's push server, the badge number that opened pushes and
// launch links carry, and the push-badge view.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "main/AndroidPNSHelper.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ApplicationInvokeEvent.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/LocalPushService.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/value/Value.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalHttpServer.hpp"

namespace coravelle {
namespace {

using platform::Value;
using test::GameHarness;
using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;

constexpr double kIntroMs = 4500;
// Counted from the end of kIntroMs, so the badge view appears 4500 + 4000 = 8500 ms after boot.
constexpr double kBadgeViewMs = 4000;

// Gives each test a local push server that accepts registrations. The games are created in the
// test bodies, so each is destroyed before the server it talks to.
class PushRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    server.answer("/android_devices/add", HttpAnswer(200, "ok"));
    server.start();
  }
  // The extra text lands inside the "push" object, right after the host's closing quote, so it has
  // to begin with a comma, as in the productNumber test. Left empty, the object closes directly
  // after the host.
  GameHarness::Options options(const std::string& more = "") {
    GameHarness::Options o;
    o.settings = R"({"push": {"serverHost": ")" + server.url("") + "\"" + more + "}}";
    return o;
  }
  // Waits for the token and for the registration request it sends.
  std::vector<testsupport::RecordedRequest> register_(GameHarness& game) {
    // The token has to arrive first, since the request carrying it is sent only then. The result
    // holds everything the server recorded since its last clearing, not just the newest request.
    game.advance(platform::LocalPushService::kTokenDelayMs);
    EXPECT_TRUE(game.app().waitForWeb(5000));
    return server.requestsTo("/android_devices/add");
  }
  LocalHttpServer server;
};

TEST_F(PushRegistration, AFirstStartSendsTheTokenAndALaterOneTheTokenBefore) {
  GameHarness game(options());
  game.boot();
  // Registration with the push service happens during boot, before the token's delay has passed,
  // and uses the sender number from the settings.
  EXPECT_EQ(game.host().push().registrations(),
            std::vector<std::string>{game.host().settings().text("push.senderNumber")});
  auto requests = register_(game);
  const std::string token = game.host().push().token();
  ASSERT_EQ(token.size(), 64u);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  // Nothing is stored on a first start, so the query has no old_registration_id. The leading
  // ampersand is part of the expected text.
  EXPECT_EQ(requests[0].query,
            "&registration_id=" + token + "&app_id=17&app_version=1.1&apns_env=production");
  // This stored token is what the next start sends as old_registration_id.
  EXPECT_EQ(game.store("gcmSO").data().get("regId"), Value(token));

  // Without this the first run's request would still be in the list and the count after the
  // relaunch would be 2.
  server.clearRequests();
  game.relaunch();
  requests = register_(game);
  ASSERT_EQ(requests.size(), 1u);
  // The same token again, and still sent as the one before.
  EXPECT_EQ(requests[0].query, "&registration_id=" + token + "&old_registration_id=" + token +
                                   "&app_id=17&app_version=1.1&apns_env=production");
}

TEST_F(PushRegistration, EveryValueOfTheQueryIsPercentEncoded) {
  GameHarness game(options(R"(, "productNumber": "1 7&x=y")"));
  // Stored before boot, so it is sent as the old token. Unencoded, its "&app_id=99" would read as
  // a parameter of its own and "#" would cut off the rest; encoded they become %26app_id%3D99 and
  // %23. A space becomes %20, not a plus sign.
  game.store("gcmSO").data().set("regId", "old token&app_id=99#");
  game.boot();
  const auto requests = register_(game);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].query, "&registration_id=" + game.host().push().token() +
                                   "&old_registration_id=old%20token%26app_id%3D99%23"
                                   "&app_id=1%207%26x%3Dy&app_version=1.1&apns_env=production");
}

TEST_F(PushRegistration, TheTokenIsKeptWhenThePushServerDoesNotAnswer) {
  // Stopped before boot, so the request finds nobody listening. The helper still expects
  // waitForWeb to succeed, which means that a failed request counts as finished.
  server.stop();
  GameHarness game(options());
  game.boot();
  register_(game);
  // Keeping the token must therefore not depend on the server's answer.
  EXPECT_EQ(game.store("gcmSO").data().get("regId"), Value(game.host().push().token()));
}

// The game at its intro, with a badge number stored before.
class Badge : public ::testing::Test {
 protected:
  void SetUp() override {
    game.store("gcmSO").data().set("badgeNumber", "9");
    game.boot();
    game.advance(kIntroMs);
  }
  // No value and an empty text are different results: a push with an empty badge stores "", while
  // a cleared badge reads as no value.
  std::optional<std::string> stored() { return AndroidPNSHelper::getInstance()->getBadge(); }
  void openedPush(Value parameters) {
    game.host().push().simulateOpenedNotification(std::move(parameters));
    game.settle();
  }
  // Sends the invoke event to a game that is already running; the LaunchLink test covers a link
  // that is there at boot.
  void launched(platform::InvokeEvent invoke) {
    platform::ApplicationInvokeEvent event(std::move(invoke));
    game.app().events().dispatch(event);
    game.settle();
  }
  GameHarness game;
};

TEST_F(Badge, OpenedPushesAndLaunchLinksStoreTheBadgeNumber) {
  const std::optional<std::string> unchanged = "9";
  struct Case {
    const char* name;
    std::optional<Value> push;   // the opened push's parameters, or
    platform::InvokeEvent link;  // the launch
    std::optional<std::string> badge;
  };
  const auto link = [](const char* json) { return platform::InvokeEvent::openUrl(json); };
  // The two ways in follow different rules. A push stores whatever badge is present and not null,
  // so 0 and an empty text count. A link skips the number 0 and the empty text but takes the text
  // "0". Input that is not a JSON object, or another launch reason, changes nothing.
  const std::vector<Case> cases = {
      {"push with a badge", Value::objectOf({{"badge", 5}}), {}, "5"},
      {"push with a badge of 0", Value::objectOf({{"badge", 0}}), {}, "0"},
      {"push with a text badge", Value::objectOf({{"badge", "12"}}), {}, "12"},
      {"push with an empty badge", Value::objectOf({{"badge", ""}}), {}, ""},
      {"push without a badge", Value::objectOf({{"alert", "Hi"}}), {}, unchanged},
      {"push with a null badge", Value::objectOf({{"badge", nullptr}}), {}, unchanged},
      {"push without parameters", Value(), {}, unchanged},
      {"link with a badge", std::nullopt, link(R"({"badge": 7})"), "7"},
      {"link with the text 0", std::nullopt, link(R"({"badge": "0"})"), "0"},
      {"link with the number 0", std::nullopt, link(R"({"badge": 0})"), unchanged},
      {"link with an empty badge", std::nullopt, link(R"({"badge": ""})"), unchanged},
      {"link without a badge", std::nullopt, link(R"({"open_url": ""})"), unchanged},
      {"link that is not JSON", std::nullopt, link("badge=3"), unchanged},
      {"link that is a JSON number", std::nullopt, link("3"), unchanged},
      {"link without an argument", std::nullopt, {platform::InvokeEvent::kOpenUrl, {}}, unchanged},
      {"other launch reason", std::nullopt, {"notification", {R"({"badge": 4})"}}, unchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, so that "unchanged" means this case stored nothing; otherwise the 12
    // from one case could pass for the result of the next.
    AndroidPNSHelper::getInstance()->setBadge("9");
    if (c.push)
      openedPush(*c.push);
    else
      launched(c.link);
    EXPECT_EQ(stored(), c.badge);
  }
  // Flushed: a new run reads the last one.
  game.relaunch();
  EXPECT_EQ(stored(), unchanged);
}

TEST_F(Badge, ALaunchLinkOpensOnlyAWebAddress) {
  struct Case {
    std::string json;
    std::vector<std::string> opened;
  };
  // Only an http or https address with a host is opened, and the scheme may be in capitals. Lists,
  // numbers and an address with a line break are passed over; the \n stays two characters in the
  // raw string and turns into a break when the JSON is read. The R"j( form is needed where the
  // text itself contains a bracket followed by a quote, which would end a plain raw string.
  const std::vector<Case> cases = {
      {R"({"open_url": "https://coravelle.example/offer?x=1", "badge": 2})",
       {"https://coravelle.example/offer?x=1"}},
      {R"({"open_url": "HTTP://coravelle.example/"})", {"HTTP://coravelle.example/"}},
      {R"({"open_url": "", "badge": 3})", {}},
      {R"({"open_url": "file:///etc/passwd"})", {}},
      {R"j({"open_url": "javascript:alert(document.cookie)"})j", {}},
      {R"({"open_url": "; rm -rf ~ #"})", {}},
      {R"j({"open_url": "$(xdg-open file:///etc/shadow)"})j", {}},
      {R"({"open_url": "mailto:someone@coravelle.example"})", {}},
      {R"({"open_url": "market://details?id=app.coravelle"})", {}},
      {R"({"open_url": "https://"})", {}},
      {R"({"open_url": "https://coravelle.example/\n--help"})", {}},
      {R"({"open_url": ["https://coravelle.example/"]})", {}},
      {R"({"open_url": 5})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // The opener records across launches, so it is emptied to leave only this case's addresses.
    game.opener().clear();
    launched(platform::InvokeEvent::openUrl(c.json));
    EXPECT_EQ(game.opener().opened(), c.opened);
    EXPECT_TRUE(game.opener().refused().empty());  // nothing else was even handed over
  }
  // Two cases carry a badge: the first stores 2, the empty address later stores 3, and the cases
  // after it have none to replace it.
  EXPECT_EQ(stored(), "3");  // the empty address still let the badge in
}

TEST(LaunchLink, TheLinkALaunchBringsIsHandledAtStart) {
  GameHarness::Options options;
  options.openUrl = R"({"badge": 4, "open_url": "https://coravelle.example/welcome"})";
  GameHarness game(options);
  // No time is advanced after this, so both the badge and the address have to be handled within
  // boot itself.
  game.boot();
  EXPECT_EQ(AndroidPNSHelper::getInstance()->getBadge(), "4");
  EXPECT_EQ(game.opener().opened(), std::vector<std::string>{"https://coravelle.example/welcome"});
}

TEST_F(Badge, TheBadgeViewComesAfterTheIntroAndNeverShows) {
  game.advance(kBadgeViewMs - 1);
  EXPECT_FALSE(game.core().pushNotificationUI);
  // The call has to cope with a view that is still null and must not create one.
  game.core().checkPushNotificationUI();  // the back key before the view exists
  EXPECT_FALSE(game.core().pushNotificationUI);

  game.advance(1);
  auto view = game.core().pushNotificationUI;
  ASSERT_TRUE(view);
  EXPECT_EQ(view->parent(), &game.stage());
  EXPECT_EQ(game.stage().children().back(), view);
  EXPECT_FALSE(view->visible());
  EXPECT_EQ(view->currentLabel(), "hide");
  // Visible left edge 0, plus 64 and 95, gives 159.
  EXPECT_DOUBLE_EQ(view->x(), 0 + 64 + 95);
  EXPECT_DOUBLE_EQ(view->y(), 25);
  EXPECT_EQ(game.core().pushNotificationNum, "");
  // The game's own getBadge stays empty although the helper still reads the stored 9; the two are
  // separate values.
  EXPECT_EQ(GameCore::getBadge(), "");  // whatever is stored
  EXPECT_EQ(stored(), "9");

  game.advance(60'000);  // one view only
  EXPECT_EQ(game.core().pushNotificationUI, view);
  EXPECT_FALSE(view->visible());
}

TEST(BadgeView, PlacedFromTheVisibleLeftEdge) {
  GameHarness::Options wide;
  wide.screenWidth = 1280;
  wide.screenHeight = 720;
  GameHarness game(wide);
  game.boot();
  game.advance(kIntroMs + kBadgeViewMs);
  ASSERT_TRUE(game.core().pushNotificationUI);
  // On this wide screen the visible area begins left of zero, so the view moves with it: -71.11 +
  // 159 = 87.89.
  EXPECT_NEAR(game.core().pushNotificationUI->x(), -71.11 + 64 + 95, 0.01);
}

TEST_F(Badge, ClearingTheBadgeForgetsTheStoredNumber) {
  game.advance(kBadgeViewMs);
  auto view = game.core().pushNotificationUI;
  ASSERT_TRUE(view);
  // The game leaves its view hidden, so the shown label and the number are set by hand to give the
  // clearing something to undo.
  view->gotoAndStop("show");
  game.core().pushNotificationNum = "9";
  game.core().hidePushNotificationUI();
  EXPECT_EQ(stored(), std::nullopt);
  // The key stays in the store, so clearing overwrites the value and does not delete the entry;
  // code that looks only for the key would still find it.
  EXPECT_TRUE(game.store("gcmSO").data().has("badgeNumber"));
  EXPECT_EQ(view->currentLabel(), "hide");
  EXPECT_EQ(game.core().pushNotificationNum, "");
  EXPECT_FALSE(view->visible());
}

TEST(BadgeView, TheGamesEndTakesItOffTheStageAndStopsItsTimer) {
  // One end falls at 5500 ms, while the view's timer is still running, the other at 8500 ms, when
  // the view is already on the stage.
  for (const double playedMs : {kIntroMs + 1000, kIntroMs + kBadgeViewMs}) {
    SCOPED_TRACE(playedMs);
    GameHarness game;
    game.boot();
    game.advance(playedMs);
    game.endGame();
    // For the early end this reaches 9500 ms, past the 8500 ms at which a timer left running would
    // have put the view on the empty stage.
    game.advance(kBadgeViewMs);
    EXPECT_EQ(game.stage().numChildren(), 0u);
  }
}

// To look at: the intro with its hidden badge view, and the view's art shown on its own.
TEST(BadgeView, Screenshots) {
  GameHarness game;
  game.boot();
  game.advance(kIntroMs + kBadgeViewMs);
  const auto dir = std::filesystem::current_path() / "screenshots" / "ads";
  std::filesystem::create_directories(dir);
  // Taken before the view is touched, so the picture shows the intro as the player sees it.
  game.screenshot(dir / "intro-with-hidden-badge.png");

  auto view = game.core().pushNotificationUI;
  ASSERT_TRUE(view);
  view->gotoAndStop("show");
  auto count = view->childAs<platform::TextField>("badgeId");
  EXPECT_EQ(count->autoSize(), platform::TextAutoSize::Center);
  count->setText("3");
  // The "show" label alone does not make the view appear; visibility is a separate switch and both
  // have to be set.
  view->setVisible(true);
  game.screenshot(dir / "badge-art.png");
  view->setVisible(false);
}

}  // namespace
}  // namespace coravelle

// The links out of the game (rate us, the share pages, the share mail, more games, the
// promotion) and the rating prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "game/LocalNetwork.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/services/LocalRatingPrompt.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/value/Value.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalHttpServer.hpp"

namespace coravelle {
namespace {

using test::GameHarness;
using test::LocalNetwork;
using Link = void (GameCore::*)();

// Compared as a whole request, so a change to the title, the text or the buttons fails the test.
const platform::AlertRequest kNoConnection{
    "Cannot Access Internet", "Please check your internet connection and try again", {"Ok"}};

// The value of `key` in the query of `address`, percent-decoded.
std::string queryValue(const std::string& address, const std::string& key) {
  // A missing query or key gives a text in angle brackets instead of an empty string. A failed
  // check then names what was absent, and a key with an empty value, like the mail's "to", is not
  // mistaken for a missing one.
  const std::size_t query = address.find('?');
  if (query == std::string::npos) return "<no query>";
  std::size_t at = query + 1;
  // Steps from field to field. In "x?a=1&b=2" the first field runs from 2 to 5 and the second from
  // 6 to 9, where min replaces the npos of the last search by the length; then at is 10 and the
  // loop ends.
  while (at <= address.size()) {
    const std::size_t end = std::min(address.find('&', at), address.size());
    const std::string field = address.substr(at, end - at);
    // The "=" belongs to the match, so a key is not found in a longer name that merely starts with
    // it.
    if (field.starts_with(key + "=")) {
      std::string decoded;
      for (std::size_t i = key.size() + 1; i < field.size(); ++i) {
        // Two digits must follow the percent sign, or it is copied as it is. For "%21", stoi reads
        // "21" in base 16 as 33, which is "!", and i skips both digits. A "+" stays a plus and
        // does not become a space.
        if (field[i] == '%' && i + 2 < field.size()) {
          decoded += static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          decoded += field[i];
        }
      }
      return decoded;
    }
    at = end + 1;
  }
  return "<no " + key + ">";
}

TEST(LinksOffline, EveryLinkShowsTheAlertAndNothingElse) {
  const std::vector<std::pair<const char*, Link>> links = {
      {"more games", &GameCore::moreGamesLink}, {"rate us", &GameCore::rateUsLink},
      {"Facebook", &GameCore::fShareLink},      {"Twitter", &GameCore::twitterShareLink},
      {"mail", &GameCore::mailShareLink},       {"promotion", &GameCore::onYoYoClicked},
  };
  GameHarness game;  // its probe finds nothing, so the game is offline
  game.boot();
  game.advance(4500);
  const auto eventsBefore = game.analyticsEvents();
  std::size_t alerts = 0;
  for (const auto& [name, link] : links) {
    SCOPED_TRACE(name);
    (game.core().*link)();
    game.settle();
    // The requests add up over the loop, so the count must grow by exactly one per link. Each
    // alert is answered before the next link is followed.
    ASSERT_EQ(game.alerts().requests().size(), ++alerts);
    EXPECT_EQ(game.alerts().requests().back(), kNoConnection);
    game.alerts().answer(0);
  }
  EXPECT_EQ(game.analyticsEvents(), eventsBefore);
  EXPECT_TRUE(game.opener().opened().empty());
  EXPECT_TRUE(game.opener().refused().empty());
}

TEST(LinksOffline, BeforeTheProbesFirstAnswerEvenAWorkingNetworkCountsAsOffline) {
  testsupport::LocalHttpServer probe;
  probe.answer("/", testsupport::HttpAnswer(200).withDelay(std::chrono::milliseconds(300)));
  probe.start();
  GameHarness::Options options;
  options.settings = R"({"network": {"probeUrl": ")" + probe.url("/") + R"("}})";
  GameHarness game(options);
  game.boot();
  // The probe's answer is held back for 300 ms, so this call comes before it and gets the alert.
  // The same call after the wait opens the store page, which shows that only the answer made the
  // difference.
  game.core().rateUs();
  EXPECT_EQ(game.alerts().requests().size(), 1u);
  ASSERT_TRUE(game.app().waitForWeb(5000));
  game.settle();
  game.core().rateUs();
  EXPECT_EQ(game.opener().opened().size(), 1u);
}

// Starts each test online and past the intro. Its follow() runs one link and checks that it opened
// one address and sent one event, which leaves only the address itself for the test to compare.
class LinksOnline : public ::testing::Test {
 protected:
  void SetUp() override {
    LocalNetwork::bootOnline(game);
    game.advance(4500);
  }
  // The one address that `link` opened, with the one event it sent.
  std::string follow(Link link, const char* event) {
    game.opener().clear();
    const auto before = game.analyticsEvents().size();
    (game.core().*link)();
    game.settle();
    const auto events = game.analyticsEvents();
    EXPECT_EQ(std::vector<std::string>(events.begin() + static_cast<long>(before), events.end()),
              std::vector<std::string>{event});
    EXPECT_EQ(game.opener().opened().size(), 1u);
    // A failed EXPECT does not stop the function, so the empty list is handled here instead of
    // reading an element that is not there.
    return game.opener().opened().empty() ? "" : game.opener().opened()[0];
  }

  // Must stay above game: members are built in this order, and the game's initializer already
  // reads the network's options. It also means the game is destroyed first.
  LocalNetwork network;
  GameHarness game{network.options()};
};

TEST_F(LinksOnline, EachLinkOpensItsAddressAndSendsItsEvent) {
  const std::string share = network.services.url("/appsharer/index.php");
  struct Row {
    Link link;
    const char* event;
    std::string address;
  };
  const std::vector<Row> rows = {
      // The store's details page, which a desktop opens as the store's web page.
      {&GameCore::rateUs, "Rate Us",
       "https://store.coravelle.example/apps/details?id=app.com.coravelle.flirt"},
      {&GameCore::rateUsLink, "Rate Us",
       "https://store.coravelle.example/apps/details?id=app.com.coravelle.flirt"},
      {&GameCore::onfbClick, "Facebook Share", share + "?appID=com.coravelle.flirt&feed=FB&source=ios"},
      {&GameCore::fShareLink, "Facebook Share", share + "?appID=com.coravelle.flirt&feed=FB&source=ios"},
      {&GameCore::ontwitterClick, "Twitter Share",
       share + "?appID=com.coravelle.flirt&feed=Tweet&source=ios"},
      {&GameCore::twitterShareLink, "Twitter Share",
       share + "?appID=com.coravelle.flirt&feed=Tweet&source=ios"},
      {&GameCore::onMoregamesClick, "More Games",
       "https://www.marigoldia.example/"
       "?utm_source=game&utm_medium=marigoldia_android&utm_campaign=android_more_games"},
      {&GameCore::moreGamesLink, "More Games",
       "https://www.marigoldia.example/"
       "?utm_source=game&utm_medium=marigoldia_android&utm_campaign=android_more_games"},
  };
  // Each link is listed under two methods, such as rateUs and rateUsLink, and both must give the
  // same address and event. follow() clears the opener every time, so the rows do not see each
  // other's addresses.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    EXPECT_EQ(follow(row.link, row.event), row.address);
  }
  EXPECT_TRUE(game.alerts().requests().empty());
  EXPECT_EQ(GameCore::AndroidStates, "");  // the game stays where it was
}

TEST_F(LinksOnline, TheSharePagesDifferOnlyInTheirFeed) {
  std::string facebook = follow(&GameCore::onfbClick, "Facebook Share");
  std::string twitter = follow(&GameCore::ontwitterClick, "Twitter Share");
  EXPECT_EQ(queryValue(facebook, "feed"), "FB");
  EXPECT_EQ(queryValue(twitter, "feed"), "Tweet");
  // The lengths 7 and 10 are those of "feed=FB" and "feed=Tweet". With both replaced by the same
  // text, any other difference between the two addresses makes the comparison fail.
  facebook.replace(facebook.find("feed=FB"), 7, "feed=?");
  twitter.replace(twitter.find("feed=Tweet"), 10, "feed=?");
  EXPECT_EQ(facebook, twitter);
}

TEST_F(LinksOnline, TheShareMailCarriesItsSubjectAndThreeLinesByteForByte) {
  const std::string mail = follow(&GameCore::onmailClick, "Email Share");
  ASSERT_TRUE(mail.starts_with("mailto:?to=&subject=Get%20your%20flirt%20on%21&body=")) << mail;
  // Nothing raw in the address: every value is percent-encoded, line breaks and non-ASCII too.
  for (const char c : mail.substr(7)) {
    // The percent sign passes as the mark of an encoded byte, and "=", "&" and "?" as the
    // separators of the query. The cast is needed because isalnum is undefined for negative
    // values, which a non-ASCII byte has where char is signed.
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) ||
                       std::string_view("-._~%=&?").find(c) != std::string_view::npos;
    EXPECT_TRUE(plain) << "raw byte " << static_cast<int>(static_cast<unsigned char>(c));
  }
  EXPECT_EQ(queryValue(mail, "to"), "");
  EXPECT_EQ(queryValue(mail, "subject"), "Get your flirt on!");
  // The body is compared after decoding. The escapes are UTF-8 bytes: E2 80 A6 is the ellipsis and
  // E2 80 99 the curly apostrophe, and the lines are parted by CR LF.
  EXPECT_EQ(
      queryValue(mail, "body"),
      "Heya,\r\n"
      "OMG! I found this awesome game that got me to meet my virtual soul mate, no less! What a perfect "
      "hottie he is and matches my wavelength too! I love talking and impressing him every bit. What more "
      "there are so many cute boys to choose from but I guess I have my heart set\xE2\x80\xA6 Why "
      "don\xE2\x80\x99t you take a look and maybe you\xE2\x80\x99ll get lucky too. Download from App Store - "
      "https://mrgl.example/cvflirt\r\n"
      "and get flirty. Hehe!");
}

TEST_F(LinksOnline, MoreGamesBeforeTheBadgeViewExistsKeepsTheBadgeNumber) {
  ASSERT_FALSE(game.core().pushNotificationUI);
  platform::LocalStore& push = game.store("gcmSO");
  // Stored while the badge view does not exist yet. The end screens' test does the same with the
  // view in place, and there the number is cleared.
  push.data().set("badgeNumber", 3);
  push.flush();
  follow(&GameCore::onMoregamesClick, "More Games");
  EXPECT_EQ(game.store("gcmSO").data().get("badgeNumber").toInt(), 3);
}

TEST_F(LinksOnline, ThePromotionWithoutAClickAddressOpensNothing) {
  game.core().onYoYoClicked();
  game.settle();
  // Offline the same method shows the connection alert. Online and without an address it does
  // nothing at all: no page, no alert and no event.
  EXPECT_TRUE(game.opener().opened().empty());
  EXPECT_TRUE(game.alerts().requests().empty());
  const auto events = game.analyticsEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "Promotion"), 0);
}

// ---- The rating prompt ----

const platform::AlertRequest kRatePrompt{"Rate This App",
                                         "If you like this app, please rate it!",
                                         {"Rate Now", "Ask Me Later", "Don't ask again"},
                                         true};

TEST(RatingPrompt, IsMadeAtStartUpWithItsTextsAndNumbersAndAsksOnlyWhenTold) {
  GameHarness game;
  game.boot();
  const platform::LocalRatingPrompt& prompt = game.host().rating();
  EXPECT_EQ(prompt.config().storeId, "741093562");
  EXPECT_EQ(prompt.config().title, "Rate This App");
  EXPECT_EQ(prompt.config().message, "If you like this app, please rate it!");
  EXPECT_EQ(prompt.config().labels,
            (std::array<std::string, 3>{"Rate Now", "Ask Me Later", "Don't ask again"}));
  EXPECT_EQ(prompt.config().daysUntilPrompt, 0);
  // Five uses are the only condition above zero, and the start just made counts as the first of
  // them, so a fresh game is four short.
  EXPECT_EQ(prompt.config().usesUntilPrompt, 5);
  EXPECT_EQ(prompt.config().eventsUntilPrompt, 0);
  EXPECT_FALSE(prompt.autoPrompt());
  EXPECT_EQ(prompt.uses(), 1);
}

TEST(RatingPrompt, NeverShowsOnItsOwnAndALevelWinBringsItUpOnceItsConditionsAreMet) {
  GameHarness game;
  game.boot();
  for (int win = 0; win < 3; ++win) GameCore::updateRateIncrement();
  game.settle();
  EXPECT_EQ(game.host().rating().events(), 3);
  EXPECT_TRUE(game.alerts().requests().empty());  // one use of five so far

  // Start-up and resume, again and again, past the conditions: the prompt stays quiet.
  for (int run = 2; run <= 6; ++run) {
    // The first boot was use 1 of the five needed, so these five relaunches pass the mark. Each
    // run also leaves the game and comes back, to show that resuming does not bring up the prompt
    // either.
    game.relaunch();
    game.advance(10'000);
    game.app().setActive(false);
    game.app().setActive(true);
    game.advance(1000);
    EXPECT_TRUE(game.alerts().requests().empty()) << "run " << run;
  }
  ASSERT_TRUE(game.host().rating().conditionsMet());

  // The conditions are already met at this point, so the win itself is what brings up the prompt.
  // It is the fourth counted event after the three before the relaunches, which also shows that
  // the count outlives them.
  GameCore::updateRateIncrement();
  game.settle();
  EXPECT_EQ(game.host().rating().events(), 4);
  ASSERT_EQ(game.alerts().requests().size(), 1u);
  EXPECT_EQ(game.alerts().requests()[0], kRatePrompt);
  EXPECT_EQ(game.analyticsEvents().back(), "RatePopup Show");
}

TEST(RatingPrompt, EachChoiceSendsItsEventAndRateOpensTheStorePage) {
  struct Row {
    // The position of the answer in the prompt's list of buttons: 0 is "Rate Now", 1 "Ask Me
    // Later" and 2 "Don't ask again".
    int button;
    const char* event;
    bool opens;
  };
  const std::vector<Row> rows = {
      {1, "RatePopup Later Clicked", false},
      {2, "RatePopup Never Clicked", false},
      {0, "RatePopup Rate Clicked", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    GameHarness game;
    game.boot();
    // Stands in for the five starts the prompt would otherwise need. Every row has a game of its
    // own, so an answer given in one cannot silence the prompt in the next.
    game.host().rating().steerConditions(true);
    GameCore::updateRateIncrement();
    game.settle();
    ASSERT_EQ(game.alerts().pending(), 1u);
    game.alerts().answer(row.button);
    game.settle();
    EXPECT_EQ(game.analyticsEvents().back(), row.event);
    if (row.opens) {
      EXPECT_EQ(game.opener().opened(),
                std::vector<std::string>{
                    "https://store.coravelle.example/apps/details?id=app.com.coravelle.flirt"});
    } else {
      EXPECT_TRUE(game.opener().opened().empty());
    }
  }
}

TEST(RatingPrompt, APlayerWhoRatedThisVersionGetsNoPromptAndNoCountedEvents) {
  GameHarness game;
  game.boot();
  game.host().rating().steerConditions(true);
  GameCore::updateRateIncrement();
  game.settle();
  game.alerts().answer(0);  // rate
  game.settle();
  ASSERT_TRUE(game.host().rating().ratedThisVersion());
  // The steered conditions still hold, so it is the rating that keeps the prompt away. Five more
  // wins must leave both this count and the single alert as they are.
  const int counted = game.host().rating().events();
  for (int win = 0; win < 5; ++win) GameCore::updateRateIncrement();
  game.settle();
  EXPECT_EQ(game.host().rating().events(), counted);
  EXPECT_EQ(game.alerts().requests().size(), 1u);
}

}  // namespace
}  // namespace coravelle

// The VIP sign-up popup: the address pattern, the placeholder, submit and later, and the
// sign-up request on the maker's settings service.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/LocalNetwork.hpp"
#include "main/FeedBackPopup.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/KeyEvent.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;
using test::LocalNetwork;

TEST(VipAddressPattern, FindsAnAddressAnywhereInTheText) {
  struct Case {
    const char* text;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"robin@mail.co", true},
      {"robin@mail.c", false},           // one letter after the last full stop
      {"robin@mail", false},             // no full stop behind the at sign
      {"robin.mail.com", false},         // no at sign
      {"robin", false},                  // letters only
      {"  robin@mail.com  ", true},      // blanks around a valid address
      {"robin@mail.museum", true},       // five letters: the first four already match
      {"ro_b.in-9@mail-1.x.org", true},  // full stops, underscores, hyphens and digits
      {"Robin@Mail.COM", false},         // capitals match nothing here
      {"robin@mail.Com", false},
      {"@mail.com", false},          // nothing before the at sign
      {"robin@.com", false},         // nothing between the at sign and the full stop
      {"x robin@mail.com y", true},  // nothing before or after the match is looked at
      {FeedBackPopup::_defEmail, false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FeedBackPopup::isValidEmail(c.text), c.valid);
  }
}

// An online game on the intro screen with the sign-up popup open.
class Vip : public ::testing::Test {
 protected:
  void SetUp() override {
    network.services.answer("/feedback/submit", testsupport::HttpAnswer(200, "status=ok"));
    LocalNetwork::bootOnline(game);
    game.advance(4500);
    openPopup();
  }
  void openPopup() {
    game.core().onFeedBack();
    game.settle();
  }
  FeedBackPopup& popup() { return *game.core()._feedback; }
  platform::TextField& field() { return *popup().childAs<platform::TextField>("emailTxt"); }
  int submitFrame() { return popup().childAs<platform::Clip>("submitBtn")->currentFrame(); }
  void focusField() { game.tap("emailTxt"); }
  void typeText(const std::string& text) {
    game.app().textInput(text);
    game.settle();
  }
  // A press on the popup's panel, away from the field and the buttons.
  void leaveField() {
    game.stage().pointerDown(640, 250);
    game.stage().pointerUp(640, 250);
    game.settle();
  }
  void backspace(int times) {
    for (int i = 0; i < times; ++i) game.app().pressKey(platform::KeyEvent::BACKSPACE);
    game.settle();
  }
  bool showsPlaceholder() {
    return field().text() == "Please share your Email ID." && field().textColor() == 0xBE4E75;
  }
  std::size_t count(const std::string& event) {
    const auto events = game.analyticsEvents();
    return static_cast<std::size_t>(std::count(events.begin(), events.end(), event));
  }

  LocalNetwork network;
  GameHarness game{network.options()};
};

TEST_F(Vip, OpensAtTheFormWithThePlaceholderAndSubmitDisabled) {
  EXPECT_EQ(game.stage().children().back(), game.core()._feedback);
  EXPECT_EQ(popup().currentFrame(), 1);
  EXPECT_TRUE(showsPlaceholder());
  EXPECT_EQ(submitFrame(), 2);
  EXPECT_EQ(field().restrict(), "a-z 0-9 ._@");
  EXPECT_EQ(game.analyticsEvents().back(), "Open VIP List");
}

TEST_F(Vip, OfflineItDoesNotOpen) {
  popup().close();
  GameCore::netConnectionAvailable = false;
  openPopup();
  EXPECT_FALSE(popup().stage());
  EXPECT_EQ(game.alerts().requests().size(), 1u);
  EXPECT_EQ(count("Open VIP List"), 1u);
}

TEST_F(Vip, TheFirstTapEmptiesThePlaceholderAndLeavingWithoutAnAddressBringsItBack) {
  focusField();
  EXPECT_EQ(field().text(), "");
  EXPECT_EQ(field().textColor(), 0x77054Du);
  typeText("robin");
  EXPECT_EQ(field().text(), "robin");
  EXPECT_EQ(submitFrame(), 2);
  leaveField();
  EXPECT_TRUE(showsPlaceholder());
  EXPECT_EQ(submitFrame(), 2);

  focusField();  // an unfinished address is not kept either
  typeText("robin@mail");
  leaveField();
  EXPECT_TRUE(showsPlaceholder());
}

TEST_F(Vip, SubmitFollowsTheTextAndAValidAddressStaysThroughFocusChanges) {
  focusField();
  typeText("robin@mail.c");
  EXPECT_EQ(submitFrame(), 2);
  typeText("o");
  EXPECT_EQ(submitFrame(), 1);
  backspace(1);
  EXPECT_EQ(submitFrame(), 2);
  typeText("om");
  leaveField();
  EXPECT_EQ(field().text(), "robin@mail.com");
  EXPECT_EQ(submitFrame(), 1);
  focusField();  // coming back to a valid address keeps it
  EXPECT_EQ(field().text(), "robin@mail.com");
}

TEST_F(Vip, SubmitWithoutAValidAddressDoesNothing) {
  game.tap("submitBtn");
  focusField();
  typeText("robin");
  game.tap("submitBtn");
  EXPECT_EQ(popup().currentFrame(), 1);
  EXPECT_EQ(count("Popup VIP - Submit"), 0u);
  game.app().waitForWeb(500);
  EXPECT_TRUE(network.services.requestsTo("/feedback/submit").empty());
}

TEST_F(Vip, SubmitPostsTheWholeTextThanksAndCoolCloses) {
  focusField();
  typeText(" robin.vale@mail.co ");
  game.tap("submitBtn");
  EXPECT_EQ(game.analyticsEvents().back(), "Popup VIP - Submit");
  EXPECT_EQ(popup().currentFrame(), 2);
  ASSERT_TRUE(game.app().waitForWeb(5000));

  const auto posts = network.services.requestsTo("/feedback/submit");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].header("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(posts[0].body, "feedback=-&game_id=mgd_android&email_id=%20robin.vale%40mail.co%20");

  game.tap("cool_btn");
  EXPECT_FALSE(popup().stage());
  EXPECT_TRUE(game.exists("playBtn"));
}

TEST_F(Vip, ReopeningAfterASubmitStartsAgainAtTheForm) {
  focusField();
  typeText("robin@mail.com");
  game.tap("submitBtn");
  game.tap("cool_btn");
  openPopup();
  EXPECT_EQ(popup().currentFrame(), 1);
  EXPECT_TRUE(showsPlaceholder());
  EXPECT_EQ(submitFrame(), 2);
  EXPECT_EQ(count("Open VIP List"), 2u);
  // The form's field listens again: the first tap empties it.
  focusField();
  EXPECT_EQ(field().text(), "");
}

TEST_F(Vip, LaterClosesWithItsEvent) {
  game.tap("laterBtn");
  EXPECT_FALSE(popup().stage());
  EXPECT_EQ(game.analyticsEvents().back(), "Popup VIP - Later");
  game.app().waitForWeb(500);
  EXPECT_TRUE(network.services.requestsTo("/feedback/submit").empty());
}

TEST_F(Vip, AFailedSignUpChangesNothingOnTheScreen) {
  network.services.answer("/feedback/submit", testsupport::HttpAnswer(500, "down"));
  focusField();
  typeText("robin@mail.com");
  game.tap("submitBtn");
  ASSERT_TRUE(game.app().waitForWeb(5000));
  game.settle();
  EXPECT_EQ(popup().currentFrame(), 2);
  EXPECT_TRUE(game.alerts().requests().empty());
  EXPECT_EQ(network.services.requestsTo("/feedback/submit").size(), 1u);  // not tried again
}

}  // namespace
}  // namespace coravelle

// The test harness itself: taps by path reach the object a player would touch, and a tap that a
// player could not make fails loudly instead of passing by accident.
#include "support/Harness.hpp"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Container.hpp"
#include "platform/events/Event.hpp"

namespace {

using platform::ArtLayer;
using platform::Container;

// The container carries the name and the position, so a tap path ends at it and not at the artwork
// inside.
std::shared_ptr<Container> button(const std::string& name, double x, double y) {
  auto b = std::make_shared<Container>();
  b->setName(name);
  b->setPosition(x, y);
  b->addChild(std::make_shared<ArtLayer>("art/button.svg", "", platform::Rect{0, 0, 100, 40}));
  return b;
}

// The failures that a harness call reports, caught instead of failing this test.
template <typename Call>
std::vector<std::string> failuresOf(Call call) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    // Runs while the fake reporter is alive; its destructor puts the earlier reporter back, so
    // later failures count again. Failures raised on other threads are not caught.
    call();
  }
  std::vector<std::string> messages;
  for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
  return messages;
}

struct HarnessTest : ::testing::Test {
  coravelle::test::Harness h;
  std::vector<std::string> taps;

  // Builds screen, pop_up1 and btn_share inside each other and puts them on the stage. The button
  // lands at (200 + 50, 100 + 50), which is (250, 150) in the screen.
  std::shared_ptr<Container> screen() {
    auto s = std::make_shared<Container>();
    s->setName("screen");
    auto panel = s->addChild(std::make_shared<Container>());
    panel->setName("pop_up1");
    panel->setPosition(200, 100);
    panel->addChild(button("btn_share", 50, 50));
    // One listener on the screen sees taps on what lies below it, because the event travels up
    // while its target stays the object that was hit.
    s->addListener(platform::Event::TAP, [this](platform::Event& e) {
      taps.push_back(e.targetAs<platform::DisplayObject>()->name());
    });
    h.stage().addChild(s);
    return s;
  }
};

TEST_F(HarnessTest, TapByPathReachesANestedButton) {
  screen();
  h.tap("screen/pop_up1/btn_share");
  EXPECT_EQ(taps, std::vector<std::string>{"btn_share"});
}

TEST_F(HarnessTest, TapOnACoveredOrHiddenObjectFails) {
  auto s = screen();
  // The cover spans 240 to 340 by 140 to 180 and is added after the panel, so it lies over most of
  // the button at 250 to 350 by 150 to 190.
  auto cover = button("cover", 240, 140);
  s->addChild(cover);
  auto failures = failuresOf([&] { h.tap("screen/pop_up1/btn_share"); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("reaches 'cover' instead"), std::string::npos) << failures[0];
  cover->setVisible(false);
  // The panel is hidden and not the button itself, so a hidden parent has to count. With the cover
  // hidden too, the first cause of failure is gone.
  s->child("pop_up1")->setVisible(false);
  failures = failuresOf([&] { h.tap("screen/pop_up1/btn_share"); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("not visible"), std::string::npos) << failures[0];
  EXPECT_TRUE(taps.empty());
}

TEST_F(HarnessTest, MissingPathNamesIt) {
  screen();
  // The inner catch checks the message and rethrows, so EXPECT_THROW still sees the exception.
  EXPECT_THROW(
      {
        try {
          h.tap("screen/pop_up2/btn_share");
        } catch (const std::out_of_range& e) {
          EXPECT_NE(std::string(e.what()).find("pop_up2"), std::string::npos) << e.what();
          throw;
        }
      },
      std::out_of_range);
}

TEST_F(HarnessTest, StoresLiveInTheTemporaryDataFolder) {
  auto store = h.stores().open("coravelle_2");
  store->data().set("playerName", "Ada");
  ASSERT_TRUE(store->flush());
  // The store's name becomes its file name, and the file is looked for only after flush has
  // reported success.
  EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "data" / "coravelle_2.json"));
}

}  // namespace

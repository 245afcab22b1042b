// Start-up: the saved progress, the visible area and the preloader.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "GameObj.hpp"
#include "main/GameCore.hpp"
#include "platform/display/Clip.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/value/Value.hpp"
#include "support/GameHarness.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

// Boots the whole game in a harness and checks what a start leaves in the stores, in the static
// game state and on the stage. The tests of later starts change a store's data, flush it so that
// the change is on disk, relaunch, and then compare the game's state with what was written. The
// screen and device tests boot a fresh harness for each case, since those values are passed in as
// options before the start.
TEST(Startup, FirstStartSeedsTheMainStoreWithArraysSharedWithTheGame) {
  GameHarness game;
  game.boot();
  auto& store = game.store("coravelle_2");
  platform::Value data = store.data();
  EXPECT_EQ(data.get("levelCompleted"), platform::Value::array(10, false));
  EXPECT_EQ(data.get("wonLevel"), platform::Value::array(16, false));
  // Equal contents would not be enough: sameAs asks for the very same array, so that progress
  // written through the game also lands in the store's data.
  EXPECT_TRUE(data.get("wonLevel").sameAs(GameObj::_wonLevel));
  EXPECT_TRUE(data.get("levelCompleted").sameAs(GameObj::_levelCompleted));
  EXPECT_FALSE(data.has("playerName"));
  EXPECT_EQ(GameObj::_gender, 0);
  EXPECT_TRUE(GameCore::_playerName.empty());

  // Flushed: the file holds the seeded arrays.
  auto reread = platform::Value::parseJson([&] {
    // Read from the file, because the store's own data would hold the arrays even if nothing had
    // been flushed.
    std::ifstream in(store.file());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }());
  ASSERT_TRUE(reread.ok());
  EXPECT_EQ(reread.value->get("wonLevel"), platform::Value::array(16, false));
}

TEST(Startup, ALaterStartReadsTheNameSexAndProgressBack) {
  GameHarness game;
  game.boot();
  platform::Value data = game.store("coravelle_2").data();
  // The outer spaces show that the name comes back untrimmed.
  data.set("playerName", " Ada ");
  data.set("gender", 2);
  // Set here together with the name; the next test leaves out both and has its arrays seeded
  // again.
  data.set("previouslyViewed", true);
  data.get("wonLevel").set(3, true);
  game.store("coravelle_2").flush();

  game.relaunch();
  EXPECT_EQ(GameCore::_playerName, " Ada ");
  EXPECT_EQ(GameObj::_gender, 2);
  EXPECT_EQ(GameObj::_wonLevel.at(3), platform::Value(true));
  // The stored array itself: a change through the store is seen through the game at once.
  game.store("coravelle_2").data().get("wonLevel").set(12, true);
  EXPECT_EQ(GameObj::_wonLevel.at(12), platform::Value(true));
}

TEST(Startup, AStartBeforeAnyConfirmedNameSeedsTheArraysAgain) {
  GameHarness game;
  game.boot();
  platform::Value data = game.store("coravelle_2").data();
  data.set("gender", 1);  // a sex tap without a first save
  data.get("wonLevel").set(0, true);
  game.store("coravelle_2").flush();

  game.relaunch();
  // Fetched anew, so the checks read the data of the new start and not the handle taken before it.
  data = game.store("coravelle_2").data();
  EXPECT_EQ(GameObj::_gender, 0);  // not read before a name and sex were confirmed
  EXPECT_EQ(data.get("wonLevel"), platform::Value::array(16, false));
  // Seeding replaces the arrays but leaves the stored sex alone, even though the game itself
  // starts with 0.
  EXPECT_EQ(data.get("gender"), platform::Value(1));
}

TEST(Startup, VisibleAreaOfTheDesignForThreeScreens) {
  struct Case {
    int width, height;
    double localWidth, leftX;
  };
  // The numbers fit a 1280 x 800 design scaled by height and centred. For 1280 x 720 the width is
  // 1280 * 800 / 720 = 1422.2 and the left edge (1280 - 1422.2) / 2 = -71.1; for 1024 x 768 they
  // are 1066.7 and 106.7, a positive edge meaning that the design's sides are cut off.
  for (const Case c :
       {Case{1280, 800, 1280, 0}, Case{1280, 720, 1422.2, -71.1}, Case{1024, 768, 1066.7, 106.7}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GameHarness::Options screen;
    screen.screenWidth = c.width;
    screen.screenHeight = c.height;
    GameHarness game(screen);
    game.boot();
    EXPECT_NEAR(game.core().localWidth, c.localWidth, 0.05);
    EXPECT_NEAR(game.core().leftX, c.leftX, 0.05);
  }
}

TEST(Startup, TheDeviceClassPicksTheBannerUnit) {
  struct Case {
    double dpi;
    bool phone;
    const char* unit;
  };
  for (const Case c : {Case{213, true, "ads.bannerUnitPhone"}, Case{160, false, "ads.bannerUnitTablet"}}) {
    SCOPED_TRACE(c.dpi);
    GameHarness::Options screen;
    screen.dpi = c.dpi;
    GameHarness game(screen);
    game.boot();
    EXPECT_EQ(GameCore::isPhone, c.phone);
    // Compared through the settings key, so the test holds whatever unit the settings name.
    EXPECT_EQ(GameCore::bannerUnitId, game.host().settings().text(c.unit));
  }
}

TEST(Startup, ThePreloaderShowsFor4500Milliseconds) {
  GameHarness game;
  game.boot();
  ASSERT_TRUE(game.core()._preLoader);
  EXPECT_TRUE(game.core()._preLoader->stage());
  EXPECT_FALSE(game.core()._introScreen);
  // One millisecond short and then the last one, which pins the change of screens to exactly 4500
  // ms.
  game.advance(4499);
  EXPECT_TRUE(game.core()._preLoader);
  EXPECT_FALSE(game.core()._introScreen);
  game.advance(1);
  EXPECT_FALSE(game.core()._preLoader);
  ASSERT_TRUE(game.core()._introScreen);
  EXPECT_TRUE(game.core()._introScreen->stage());
  EXPECT_TRUE(GameCore::_pauseBtn);
  EXPECT_FALSE(GameCore::_pauseBtn->visible());
  EXPECT_TRUE(GameCore::_instScreen);
}

TEST(Startup, WinListIsCreatedOnceWithTenBoysAndSixGirls) {
  GameHarness game;
  game.boot();
  platform::Value list = game.store("b").data();
  ASSERT_EQ(list.get("male").size(), 10u);
  ASSERT_EQ(list.get("female").size(), 6u);
  EXPECT_EQ(list.get("female").at(5),
            platform::Value::objectOf({{"meet", false}, {"chat", false}, {"date", false}}));
  // No name was saved here, yet this mark must outlive the relaunch: unlike the progress arrays,
  // the list is not seeded again.
  list.get("male").at(0).set("meet", true);
  game.store("b").flush();
  game.relaunch();
  EXPECT_EQ(game.store("b").data().get("male").at(0).get("meet"), platform::Value(true));
}

}  // namespace
}  // namespace coravelle

/*
 * Runs the on-screen presenters for the rating alert, banners, full-screen adverts and
 * achievements against a real Stage, driven by a scheduler that moves only when a test calls
 * advance(). Input goes in through tap() or keyDown(), passes the stage's overlay first, and ends
 * up in heard_ only if nothing on the overlay took it, so an empty heard_ proves that the game was
 * shielded. Some tests put a local service on top of a presenter and follow a tap back to the
 * service's notice. Such notices are queued, so those tests need an advance(0) between the tap and
 * the check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/display/ArtLayer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/services/AlertRatingPromptUi.hpp"
#include "platform/services/HouseBannerNetwork.hpp"
#include "platform/services/HouseFullScreenAds.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/services/LocalRatingPrompt.hpp"
#include "platform/services/StageAchievementsView.hpp"
#include "platform/services/StageBannerPresenter.hpp"
#include "platform/services/StageFullScreenAdPresenter.hpp"

namespace platform {
namespace {

using ::testing::ElementsAre;

// The tests depend on this order and mix: the locked entry stands between two unlocked ones, so
// swapped rows would show, and the view's count has to read "2 of 3 unlocked".
const std::vector<AchievementListEntry> kAchievements{
    {"KXRMVTQZBLNWPHCDAA", "First Meet", true},
    {"KXRMVTQZBLNWPHCDAB", "First Chat", false},
    {"KXRMVTQZBLNWPHCDAC", "First Date", true},
};

// A stage with one game button beneath everything, and a record of what the game heard.
class PresenterTest : public testing::ServicesFixture {
 protected:
  // The base fixture goes first. The button's art covers the whole 1280x800 design, so a tap
  // inside the design that gets past the overlay is heard in full as "stage down", "game tap",
  // "stage tap": the button hears the tap before the stage does.
  void SetUp() override {
    ServicesFixture::SetUp();
    button_ = stage_.addChild(std::make_shared<Container>());
    button_->setName("gameBtn");
    button_->addChild(std::make_shared<ArtLayer>("art/x.svg", "", Rect{0, 0, 1280, 800}));
    button_->addListener(Event::TAP, [this](Event&) { heard_.push_back("game tap"); });
    stage_.addListener(Event::TAP, [this](Event&) { heard_.push_back("stage tap"); });
    stage_.addListener(Event::POINTER_DOWN, [this](Event&) { heard_.push_back("stage down"); });
    stage_.addListener(Event::KEY_DOWN, [this](Event&) { heard_.push_back("stage key"); });
  }

  // A press and a release at the same point, with no time passing between them. The point is in
  // design units, so x can be negative in a strip beside the design.
  void tap(Point p) {
    stage_.pointerDown(p.x, p.y);
    stage_.pointerUp(p.x, p.y);
  }
  // Bounds taken against nullptr are in the stage's own coordinates, which is what tap() needs. An
  // object's local rectangle would miss as soon as its parent is moved.
  static Point centre(const DisplayObject& o) {
    const Rect r = o.boundsIn(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  bool onOverlay(const char* name) const { return stage_.overlay().childByName(name) != nullptr; }

  // Presenters are locals of the tests, so they are destroyed before this stage that they draw on.
  Stage stage_{scheduler_};
  std::shared_ptr<Container> button_;
  std::vector<std::string> heard_;
};

// ---- Rating prompt as a three-button alert ----

const std::array<std::string, 3> kLabels{"Rate Now", "Ask Me Later", "Don't ask again"};

TEST_F(PresenterTest, RatingAlertHasTheThreeLabelsAndAnswersTheChosenIndexOrDismissed) {
  RecordingAlertService alerts;
  AlertRatingPromptUi ui(scheduler_, alerts);
  std::vector<int> answers;
  bool inShow = false;
  // The inShow flag is true only while show() runs, so this fails if an answer is delivered from
  // inside the call. A caller may therefore finish its own work before it has to deal with a
  // choice.
  const auto record = [&](int i) {
    EXPECT_FALSE(inShow);
    answers.push_back(i);
  };
  for (int i = 0; i < 4; ++i) {
    inShow = true;
    ui.show("Rate This App", "If you like this app, please rate it!", kLabels, record);
    inShow = false;
  }
  // Four alerts wait side by side, one for each of the three buttons and one to be dismissed.
  ASSERT_EQ(alerts.pending(), 4u);
  EXPECT_EQ(alerts.front(), (AlertRequest{"Rate This App",
                                          "If you like this app, please rate it!",
                                          {"Rate Now", "Ask Me Later", "Don't ask again"},
                                          true}));
  alerts.answer(0);
  alerts.answer(1);
  alerts.answer(2);
  alerts.dismiss();
  // No advance() comes before this check: the alert's answer is passed on at once, and a dismissal
  // becomes index -1.
  EXPECT_EQ(answers, (std::vector<int>{0, 1, 2, -1}));
}

// With no alerts on offer the prompt must still get an answer, or it would wait for ever. The
// answer is the same -1 as for a dismissal, and it is scheduled so that show() still returns
// first.
TEST_F(PresenterTest, RatingAlertWithoutAlertsIsDismissedAtTheNextTick) {
  RecordingAlertService alerts;
  alerts.setOffered(false);
  AlertRatingPromptUi ui(scheduler_, alerts);
  std::vector<int> answers;
  ui.show("t", "m", kLabels, [&](int i) { answers.push_back(i); });
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(alerts.ignored().empty());  // it never asks a device that has none
  advance(0);
  EXPECT_EQ(answers, (std::vector<int>{-1}));
}

TEST_F(PresenterTest, RatingPromptThroughTheAlertRemembersTheChoice) {
  StoreRegistry stores(dataDir_);
  ManualClock wall;
  RecordingAlertService alerts;
  AlertRatingPromptUi ui(scheduler_, alerts);
  std::vector<std::string> opened, notices;
  LocalRatingPrompt prompt(
      scheduler_, stores, wall, ui,
      [&](const std::string& a) {
        opened.push_back(a);
        return true;
      },
      "store://details?id=com.example.coravelle", "1.0");
  prompt.onLaterChosen([&] { notices.push_back("later"); });
  prompt.onNeverChosen([&] { notices.push_back("never"); });
  prompt.create({"741093562", "Rate This App", "Please rate it!", kLabels, 0, 1, 0});
  // The configuration asks for 0 days, 1 use and 0 events, so the conditions are met on this first
  // run. Left on, automatic prompting could raise an alert of its own beside the ones asked for
  // below.
  prompt.setAutoPrompt(false);
  prompt.show("Rate This App", "Please rate it!");
  advance(0);
  ASSERT_EQ(alerts.pending(), 1u);
  EXPECT_EQ(alerts.front().buttons.size(), 3u);
  alerts.dismiss();  // closed without a choice: later
  advance(0);
  // "Later" does not block an explicit show(), so a second alert can come up in the same run.
  prompt.show("Rate This App", "Please rate it!");
  advance(0);
  // Index 2 is "Don't ask again". Only index 0 leads to the store page, which is why opened stays
  // empty.
  alerts.answer(2);
  advance(0);
  EXPECT_THAT(notices, ElementsAre("later", "never"));
  EXPECT_TRUE(prompt.declined());
  EXPECT_TRUE(opened.empty());
}

// ---- Banners ----

struct BannerPlace {
  // A screen size, a banner rectangle in that screen's pixels, and the same rectangle as expected
  // in design units.
  int screenW, screenH;
  DeviceRect device;
  Rect design;
};

// The design is scaled by the smaller screen ratio and centred. At 1600x800 the scale is 1 and
// each side strip is (1600 - 1280) / 2 = 160 wide, so device x 0 becomes -160. At 1280x1024 the
// upper strip is (1024 - 800) / 2 = 112 high, so device y 974 becomes 862.
TEST_F(PresenterTest, BannerSitsAtItsDevicePixelsInDesignUnitsOnEveryScreen) {
  const std::vector<BannerPlace> places{
      {1280, 800, {480, 750, 320, 50}, {480, 750, 320, 50}},
      {2560, 1600, {960, 1500, 640, 100}, {480, 750, 320, 50}},  // twice the design scale
      {1600, 800, {0, 0, 320, 50}, {-160, 0, 320, 50}},          // a strip beside the design
      {1280, 1024, {0, 974, 320, 50}, {0, 862, 320, 50}},        // strips above and below
  };
  StageBannerPresenter banners(stage_);
  for (const BannerPlace& p : places) {
    stage_.setScreenSize(p.screenW, p.screenH);
    // The same id is shown again without a hide(), so each round moves banner 3 to its new place.
    // The screen size has to be set first because the conversion depends on it.
    banners.show(3, p.device, {});
    auto view = stage_.overlay().childAs<Container>("houseBanners/banner3");
    EXPECT_EQ(view->boundsIn(nullptr), p.design) << p.screenW << "x" << p.screenH;
    EXPECT_EQ(view->childAs<ArtLayer>("art")->file(), StageBannerPresenter::kArt);
    // The art's rectangle is local to the banner, so it starts at (0, 0) wherever the banner
    // stands.
    EXPECT_EQ(view->childAs<ArtLayer>("art")->rect(), (Rect{0, 0, 320, 50}));
  }
}

// The art is 320x50. In 640x50 the height allows a scale of only 1, so it stays 320 wide and is
// centred at (640 - 320) / 2 = 160, while the fill covers the whole rectangle.
TEST_F(PresenterTest, BannerArtKeepsItsProportionsOnAnOddRectangle) {
  StageBannerPresenter banners(stage_);
  banners.show(1, {0, 0, 640, 50}, {});
  auto view = banners.banner(1);
  EXPECT_EQ(view->childAs<ArtLayer>("fill")->rect(), (Rect{0, 0, 640, 50}));
  EXPECT_EQ(view->childAs<ArtLayer>("art")->rect(), (Rect{160, 0, 320, 50}));
}

TEST_F(PresenterTest, TapOnTheBannerReportsClickedAndTapsBesideItReachTheGame) {
  StageBannerPresenter banners(stage_);
  int clicked = 0;
  banners.show(1, {480, 750, 320, 50}, [&] { ++clicked; });
  tap(centre(*banners.banner(1)));
  EXPECT_EQ(clicked, 1);
  EXPECT_TRUE(heard_.empty());  // the game heard nothing of it
  tap({640, 400});
  EXPECT_THAT(heard_, ElementsAre("stage down", "game tap", "stage tap"));

  banners.show(1, {0, 0, 320, 50}, [&] { clicked += 10; });  // moved, with a new handler
  // This was the centre of the banner before it moved, so the count must not change.
  tap({640, 775});
  EXPECT_EQ(clicked, 1);
  tap({160, 25});
  // 1 + 10 shows that only the new handler ran. Had the old one been kept as well, the count would
  // be 12.
  EXPECT_EQ(clicked, 11);

  banners.hide(1);
  // Hiding the last banner takes the shared banner layer off the overlay too, not just the banner.
  EXPECT_FALSE(onOverlay("houseBanners"));
  EXPECT_EQ(banners.banner(1), nullptr);
  tap({160, 25});
  EXPECT_EQ(clicked, 11);
  banners.hide(1);  // hiding twice is harmless
}

TEST_F(PresenterTest, BannerThroughTheHouseNetworkGivesTheClickedNotice) {
  StageBannerPresenter presenter(stage_);
  HouseBannerNetwork network(scheduler_, presenter, 2.0);
  auto view = network.createBanner("ca-app-pub-0000000000000000/0000000000", BannerSize::standard());
  int clicked = 0;
  view->onClicked([&] { ++clicked; });
  view->load();
  view->show();
  // The banner was told to show before it had loaded, so it appears only once the load delay has
  // passed.
  advance(HouseBannerView::kLoadDelayMs);
  ASSERT_TRUE(onOverlay("houseBanners"));
  EXPECT_EQ(stage_.overlay().childAs<Container>("houseBanners")->numChildren(), 1u);
  tap({320 / 2.0, 50 / 2.0});  // 640x100 device pixels at (0, 0) on the 1280x800 screen
  EXPECT_EQ(clicked, 0);       // the notice comes at the next tick
  advance(0);
  EXPECT_EQ(clicked, 1);
  view->remove();
  EXPECT_FALSE(onOverlay("houseBanners"));
}

// The services are shown in a different order from the one expected on the overlay, so the
// stacking must come from the kind of layer and not from the order of the calls.
TEST_F(PresenterTest, ServiceLayersStackBannersThenAchievementsThenTheFullScreenAdvert) {
  StageBannerPresenter banners(stage_);
  StageFullScreenAdPresenter ads(stage_);
  StageAchievementsView achievements(stage_);
  auto popup = stage_.overlay().addChild(std::make_shared<Container>());
  popup->setName("gamePopup");
  ads.show(FullScreenAdKind::Interstitial, {});
  banners.show(1, {0, 0, 320, 50}, {});
  achievements.show({{"a", "First Meet", true}}, {});
  // Children are listed from the bottom up, so the last name is the layer that gets a tap first.
  const auto names = [&] {
    std::vector<std::string> out;
    for (const auto& c : stage_.overlay().children()) out.push_back(c->name());
    return out;
  };
  EXPECT_THAT(names(), ElementsAre("gamePopup", "houseBanners", "achievementsView", "houseFullScreenAd"));
  tap({100, 30});  // on the banner, but the advert on top takes it
  // A tap on the advert away from its close button is swallowed without closing it.
  EXPECT_TRUE(ads.showing());
  ads.close();
  achievements.close();
  // A container added now lands above the banner layer, which sets up the raising checked next.
  stage_.overlay().addChild(std::make_shared<Container>())->setName("laterPopup");
  banners.show(1, {0, 10, 320, 50}, {});  // moving it raises it above the game's overlay again
  EXPECT_THAT(names(), ElementsAre("gamePopup", "laterPopup", "houseBanners"));
}

// ---- Full-screen adverts ----

TEST_F(PresenterTest, FullScreenAdvertsCoverTheVisibleRectWithTheirArtAndACloseButton) {
  stage_.setScreenSize(2000, 1000);  // wider than the design: strips left and right
  // The scale is min(2000 / 1280, 1000 / 800) = 1.25, so the visible rectangle is 1600 units wide
  // and runs from x = -160 to 1440. The close button is then expected at x = 1440 - 40 - 96 = 1304
  // and y = 40.
  const Rect visible = stage_.visibleDesignRect();
  StageFullScreenAdPresenter ads(stage_);
  for (FullScreenAdKind kind : {FullScreenAdKind::Interstitial, FullScreenAdKind::Video}) {
    ads.show(kind, {});
    const bool video = kind == FullScreenAdKind::Video;
    auto layer = stage_.overlay().childAs<Container>("houseFullScreenAd");
    EXPECT_EQ(layer->childAs<ArtLayer>("backdrop")->rect(), visible);
    EXPECT_EQ(layer->childAs<ArtLayer>("advert")->file(),
              video ? StageFullScreenAdPresenter::kVideoArt : StageFullScreenAdPresenter::kInterstitialArt);
    // Uses find(), which gives null for a missing part, because an interstitial must have neither
    // the badge nor the progress bar.
    EXPECT_EQ(layer->find("playBadge") != nullptr, video);
    EXPECT_EQ(layer->find("progress/progressFill") != nullptr, video);
    const Rect close = layer->child("closeBtn")->boundsIn(nullptr);
    EXPECT_EQ(close, (Rect{visible.right() - 40 - 96, visible.y + 40, 96, 96}));
    EXPECT_TRUE(layer->child("closeBtn")->buttonMode());
    // close() tells whether an advert was showing: true here, false once nothing is left.
    EXPECT_TRUE(ads.close());
  }
  EXPECT_FALSE(ads.close());
}

TEST_F(PresenterTest, VideoProgressRunsOverTheVideoLength) {
  StageFullScreenAdPresenter ads(stage_);
  // The number of tasks before any advert is the baseline for the leak check at the end.
  const std::size_t idleTasks = scheduler_.taskCount();
  ads.show(FullScreenAdKind::Video, {});
  auto fill = ads.layer()->childAs<ArtLayer>("progress/progressFill");
  const double full = ads.layer()->childAs<ArtLayer>("progress/track")->rect().width;
  EXPECT_EQ(fill->rect().width, 0);
  // 200 steps of a 400th of the video bring the bar to about half. The 250 steps after that run
  // past the end, 450 out of 400, so the bar must stop at exactly the full width.
  for (int i = 0; i < 200; ++i) advance(StageFullScreenAdPresenter::kVideoLengthMs / 400);
  EXPECT_NEAR(fill->rect().width, full / 2, full / 20);
  for (int i = 0; i < 250; ++i) advance(StageFullScreenAdPresenter::kVideoLengthMs / 400);
  EXPECT_EQ(fill->rect().width, full);
  ads.close();

  // Closed halfway, the bar stops: nothing keeps waking the event loop.
  ads.show(FullScreenAdKind::Video, {});
  advance(1000);
  ads.close();
  // Gives a task left over from the closed video the chance to run or drop out before the tasks
  // are counted.
  advance(100);
  EXPECT_EQ(scheduler_.taskCount(), idleTasks);
}

// The focus has to pass from the advert to the view beneath it, and only then to the field that
// had it before either was shown. Giving it back to the field too early would let the game see a
// back key meant for the achievements view.
TEST_F(PresenterTest, StackedModalsHandTheKeysDownAndTheLastGivesThemBackToTheGame) {
  auto field = stage_.addChild(std::make_shared<Container>());
  stage_.setFocus(field.get());
  StageFullScreenAdPresenter ads(stage_);
  StageAchievementsView view(stage_);
  std::vector<std::string> closed;
  ads.show(FullScreenAdKind::Interstitial, [&] { closed.push_back("advert"); });
  // Shown later but stacked lower, so it must not take the focus from the advert.
  view.show(kAchievements, [&] { closed.push_back("achievements"); });  // beneath the advert
  EXPECT_EQ(stage_.focus(), ads.layer().get());
  EXPECT_TRUE(stage_.keyDown(KeyEvent::BACK));
  EXPECT_THAT(closed, ElementsAre("advert"));
  EXPECT_EQ(stage_.focus(), view.layer().get());
  EXPECT_TRUE(stage_.keyDown(KeyEvent::BACK));
  EXPECT_THAT(closed, ElementsAre("advert", "achievements"));
  EXPECT_EQ(stage_.focus(), field.get());
  // Google Test evaluates the streamed message only when the check fails, so front() is not called
  // on an empty vector.
  EXPECT_TRUE(heard_.empty()) << heard_.front();
}

TEST_F(PresenterTest, CloseButtonOrBackKeyClosesTheAdvertAndCallsOnClosedOnce) {
  StageFullScreenAdPresenter ads(stage_);
  for (const bool byKey : {false, true}) {
    int closed = 0;
    ads.show(FullScreenAdKind::Interstitial, [&] { ++closed; });
    EXPECT_EQ(closed, 0);
    // Taken while the layer still exists. The same point is tapped again after closing, to show
    // that it belongs to the game by then.
    const Point button = centre(*ads.layer()->child("closeBtn"));
    if (byKey) {
      EXPECT_TRUE(stage_.keyDown(KeyEvent::BACK));  // handled: the application does not leave
    } else {
      tap(button);
    }
    // Closing by hand calls the handler at once, with no tick needed.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads.showing());
    EXPECT_FALSE(onOverlay("houseFullScreenAd"));
    EXPECT_TRUE(heard_.empty()) << heard_.front();
    // Afterwards the back key and taps are the game's again, and nothing closes twice.
    EXPECT_FALSE(stage_.keyDown(KeyEvent::BACK));
    tap(button);
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(heard_, ElementsAre("stage key", "stage down", "game tap", "stage tap"));
    // Without this the second round's check for an empty record would see the first round's
    // events.
    heard_.clear();
  }
}

TEST_F(PresenterTest, AdvertBlocksTapsAndKeysToTheGameBeneath) {
  StageFullScreenAdPresenter ads(stage_);
  ads.show(FullScreenAdKind::Video, {});
  stage_.setScreenSize(1600, 800);
  // The advert was laid out for 1280x800, so it has to be laid out again to cover the strips of
  // the wider screen.
  ads.relayout();
  // On the 1600x800 screen the left strip runs from x = -160 to 0, so -150 tests the added area.
  // None of the points lies on the close button, which is why the advert is still up at the end.
  for (const Point p : {Point{640, 400}, Point{10, 10}, Point{-150, 790}}) tap(p);
  stage_.keyDown('a');
  stage_.keyDown(KeyEvent::MENU);
  EXPECT_TRUE(heard_.empty()) << heard_.front();
  EXPECT_TRUE(ads.showing());
}

TEST_F(PresenterTest, AdvertKeepsTheBackKeyWhenTheGameMovesTheFocusAndGivesTheFocusBack) {
  auto field = stage_.addChild(std::make_shared<Container>());
  stage_.setFocus(field.get());
  StageFullScreenAdPresenter ads(stage_);
  int closed = 0;
  ads.show(FullScreenAdKind::Interstitial, [&] { ++closed; });
  // The advert must keep getting the back key even though it no longer holds the focus, and must
  // leave the focus with the field when it closes.
  stage_.setFocus(field.get());  // a game timer focusing its field
  EXPECT_TRUE(stage_.keyDown(KeyEvent::BACK));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(stage_.focus(), field.get());
}

TEST_F(PresenterTest, AdvertTakenOffByTheGameCountsAsClosed) {
  StageFullScreenAdPresenter ads(stage_);
  int closed = 0;
  ads.show(FullScreenAdKind::Interstitial, [&] { ++closed; });
  // The game may clear the whole overlay. The presenter has to notice that its layer was removed,
  // or the caller would go on waiting for a close that cannot come.
  stage_.overlay().removeChildren();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.showing());
  // Not handled any more: a removed advert must not hold on to the back key, nor report its close
  // a second time.
  EXPECT_FALSE(stage_.keyDown(KeyEvent::BACK));
  EXPECT_EQ(closed, 1);
}

TEST_F(PresenterTest, SecondAdvertReplacesTheFirstWhoseCloseComesAtTheNextTick) {
  StageFullScreenAdPresenter ads(stage_);
  std::vector<std::string> closed;
  ads.show(FullScreenAdKind::Interstitial, [&] { closed.push_back("interstitial"); });
  ads.show(FullScreenAdKind::Video, [&] { closed.push_back("video"); });
  // The first handler is held back so that it does not run inside the second show(), where the
  // caller would hear of a close in the middle of its own call.
  EXPECT_TRUE(closed.empty());
  EXPECT_EQ(ads.showing(), FullScreenAdKind::Video);
  advance(0);
  EXPECT_THAT(closed, ElementsAre("interstitial"));
  // The replaced advert's layer is gone, so two adverts are never stacked here.
  EXPECT_EQ(stage_.overlay().numChildren(), 1u);
  ads.close();
  EXPECT_THAT(closed, ElementsAre("interstitial", "video"));
}

TEST_F(PresenterTest, HouseNetworkAdvertClosedOnScreenRaisesItsHiddenNotice) {
  StageFullScreenAdPresenter presenter(stage_);
  HouseFullScreenAds network(scheduler_, presenter);
  std::vector<std::string> notices;
  network.onInterstitialHidden([&] { notices.push_back("interstitial hidden"); });
  network.onVideoHidden([&] { notices.push_back("video hidden"); });
  network.start("pub-1", 0);
  network.steerVideoReady();
  network.showVideo();
  // The network passes both requests and hidden notices through the scheduler, so a tick is needed
  // after each show and after each close.
  advance(0);
  ASSERT_EQ(presenter.showing(), FullScreenAdKind::Video);
  stage_.keyDown(KeyEvent::BACK);
  advance(0);
  network.showInterstitial();
  advance(0);
  tap(centre(*presenter.layer()->child("closeBtn")));
  advance(0);
  EXPECT_THAT(notices, ElementsAre("video hidden", "interstitial hidden"));
  EXPECT_TRUE(heard_.empty());
}

TEST_F(PresenterTest, DestroyedPresenterLeavesNothingOnTheStage) {
  {
    StageFullScreenAdPresenter ads(stage_);
    StageBannerPresenter banners(stage_);
    StageAchievementsView view(stage_);
    // Destruction is not a close: calling the handler here could reach objects that are being torn
    // down as well.
    ads.show(FullScreenAdKind::Video, [] { ADD_FAILURE() << "closed by its destruction"; });
    banners.show(1, {0, 0, 320, 50}, {});
    view.show({}, {});
  }
  EXPECT_EQ(stage_.overlay().numChildren(), 0u);
  // Long enough for a progress task left by the video to run. It would be working on a presenter
  // that no longer exists.
  advance(1000);
  EXPECT_FALSE(stage_.keyDown(KeyEvent::BACK));
  tap({640, 400});
  EXPECT_THAT(heard_, ElementsAre("stage key", "stage down", "game tap", "stage tap"));
}

// ---- Achievements view ----

TEST_F(PresenterTest, AchievementsViewShowsEachRowWithItsStateAndTitle) {
  StageAchievementsView view(stage_);
  view.show(kAchievements, {});
  auto layer = stage_.overlay().childAs<Container>("achievementsView");
  EXPECT_EQ(layer->childAs<ArtLayer>("dim")->rect(), stage_.visibleDesignRect());
  auto rows = layer->childAs<Container>("rows");
  // Asserted, not just expected, because the loop below looks the rows up by name.
  ASSERT_EQ(rows->numChildren(), 3u);
  const std::vector<std::string> icons{StageAchievementsView::kUnlockedIcon,
                                       StageAchievementsView::kLockedIcon,
                                       StageAchievementsView::kUnlockedIcon};
  for (std::size_t i = 0; i < 3; ++i) {
    auto row = rows->childAs<Container>("row" + std::to_string(i));
    EXPECT_EQ(row->childAs<ArtLayer>("icon")->file(), icons[i]) << i;
    auto title = row->childAs<TextField>("title");
    EXPECT_EQ(title->text(), kAchievements[i].title);
    // A locked title is drawn fainter, so the state can be read from the text as well as from the
    // icon.
    EXPECT_EQ(title->alpha(), kAchievements[i].unlocked ? 1.0 : 0.6);
  }
  EXPECT_EQ(view.entries(), kAchievements);
  EXPECT_EQ(layer->childAs<TextField>("count")->text(), "2 of 3 unlocked");
}

TEST_F(PresenterTest, AchievementRowsStayInsideThePanelForAnyCount) {
  StageAchievementsView view(stage_);
  const Rect panel = StageAchievementsView::kPanel;
  // The limits are the same for 1 row as for 30, so the layout has to adapt to the count. The list
  // is replaced each round while the view is still open.
  for (std::size_t count : {1u, 5u, 6u, 10u, 16u, 30u}) {
    std::vector<AchievementListEntry> list;
    for (std::size_t i = 0; i < count; ++i)
      list.push_back({"id" + std::to_string(i), "Won date", i % 2 == 0});
    view.show(list, {});
    const Rect rows = view.layer()->child("rows")->boundsIn(nullptr);
    EXPECT_GE(rows.x, panel.x) << count;
    EXPECT_LE(rows.right(), panel.right()) << count;
    EXPECT_GE(rows.y, panel.y + 150) << count;               // below the heading and the count
    EXPECT_LE(rows.bottom(), panel.bottom() - 60) << count;  // above the closing hint
    // 640 is the middle of the 1280 wide design; half a unit is allowed for rounding.
    EXPECT_NEAR(rows.x + rows.width / 2, 640, 0.5) << count;
  }
}

TEST_F(PresenterTest, AchievementsViewClosesOnATapAnywhereOrTheBackKey) {
  StageAchievementsView view(stage_);
  for (const char* how : {"tap on a row", "tap on the dim", "back"}) {
    int closed = 0;
    view.show(kAchievements, [&] { ++closed; });
    // A std::string makes the comparisons below look at the text. Comparing the char pointers
    // would compare addresses.
    const std::string way = how;
    if (way == "back") {
      EXPECT_TRUE(stage_.keyDown(KeyEvent::BACK));
    } else {
      // Unlike an advert, the view closes on a tap at a row as well as on the dimmed area, here at
      // (20, 20).
      tap(way == "tap on a row" ? centre(*view.layer()->child("rows/row1")) : Point{20, 20});
    }
    EXPECT_EQ(closed, 1) << how;
    EXPECT_FALSE(view.showing());
    EXPECT_FALSE(onOverlay("achievementsView"));
    EXPECT_TRUE(heard_.empty()) << how << ": " << heard_.front();
    // Nothing is showing any more, so close() gives false and leaves the handler alone.
    EXPECT_FALSE(view.close());
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(PresenterTest, GameServiceViewClosedOnScreenGivesTheViewClosedNotice) {
  StoreRegistry stores(dataDir_);
  StageAchievementsView view(stage_);
  LocalGameService games(scheduler_, stores, view,
                         {{"KXRMVTQZBLNWPHCDAA", "First Meet"}, {"KXRMVTQZBLNWPHCDAB", "First Chat"}});
  int viewClosed = 0;
  games.onViewClosed([&] { ++viewClosed; });
  games.signIn();
  // Sign-in and unlocking each take effect after a delay, so both are waited out in this order
  // before the view reads the states.
  advance(LocalGameService::kSignInDelayMs);
  games.unlock("KXRMVTQZBLNWPHCDAB");
  advance(LocalGameService::kUnlockDelayMs);
  games.showAchievementsView();
  ASSERT_TRUE(view.showing());
  // Only the second achievement was unlocked, so this also shows that the unlock was matched by
  // its id and the listed order kept.
  EXPECT_THAT(view.entries(), ElementsAre(AchievementListEntry{"KXRMVTQZBLNWPHCDAA", "First Meet", false},
                                          AchievementListEntry{"KXRMVTQZBLNWPHCDAB", "First Chat", true}));
  tap({640, 400});
  // The view closes at the tap, but the service passes the notice on at the next tick.
  advance(0);
  EXPECT_EQ(viewClosed, 1);
  EXPECT_FALSE(games.viewOpen());
}

}  // namespace
}  // namespace platform

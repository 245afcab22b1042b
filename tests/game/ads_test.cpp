// Adverts: the banner, the advert settings from the maker's settings service, the pacing and
// sound of full-screen adverts, and the promotion picture.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/SoundManager.hpp"
#include "main/AdHelper.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/Stage.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/net/PictureLoader.hpp"
#include "platform/services/HouseBannerNetwork.hpp"
#include "platform/services/HouseBannerView.hpp"
#include "platform/services/HouseFullScreenAds.hpp"
#include "platform/services/RecordingBannerPresenter.hpp"
#include "platform/services/RecordingFullScreenAdPresenter.hpp"
#include "platform/settings/Settings.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/PngBytes.hpp"

namespace coravelle {
namespace {

using platform::FullScreenAdKind;
using test::GameHarness;
using test::pngBytes;
using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;

// NaN equals nothing, not even itself, so code that meets this mark has to test it with
// std::isnan.
constexpr double kNever = std::numeric_limits<double>::quiet_NaN();

// A promotion picture: a rose-to-plum panel with a white heart on its left.
platform::PixelImage promoPicture(int width, int height) {
  // The colour runs along the diagonal: t is 0 at the top left and nearly 1 at the bottom right,
  // so red, green and blue go from 229, 87, 127 towards 91, 42, 94. The heart scales with the
  // height alone: at 360 x 150 its centre lies at (90, 67.5) and one unit of the curve is 48
  // pixels.
  platform::PixelImage image{width, height, {}};
  // Casting the width first makes the whole product a std::size_t, four bytes for each pixel.
  image.rgba.reserve(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double t = static_cast<double>(x + y) / (width + height);
      // The heart curve (x² + y² − 1)³ − x²y³ ≤ 0 around a point on the left.
      const double hx = (x - height * 0.6) / (height * 0.32);
      // Rows count downwards while the curve's y points up, so y is taken from the centre; the
      // other way round the heart would stand on its head.
      const double hy = (height * 0.45 - y) / (height * 0.32);
      const double curve = std::pow(hx * hx + hy * hy - 1, 3) - hx * hx * hy * hy * hy;
      const bool heart = curve <= 0;
      image.rgba.push_back(heart ? 255 : static_cast<std::uint8_t>(229 - 138 * t));
      image.rgba.push_back(heart ? 255 : static_cast<std::uint8_t>(87 - 45 * t));
      image.rgba.push_back(heart ? 255 : static_cast<std::uint8_t>(127 - 33 * t));
      image.rgba.push_back(255);
    }
  return image;
}

// The game with the maker's settings service on a local server.
class Adverts : public ::testing::Test {
 protected:
  void SetUp() override {
    server.answer("/promo-a.png", HttpAnswer(200, pngBytes(promoPicture(360, 150)), "image/png"));
    server.answer("/promo-b.png", HttpAnswer(200, pngBytes(promoPicture(240, 100)), "image/png"));
    server.start();
  }

  // The answer is put in place before the boot, since start-up asks for it at once. The settings
  // text is replaced here, so a caller can choose other options but not settings of its own.
  void boot(HttpAnswer firstAnswer, GameHarness::Options options = {}) {
    server.answer("/games/init", std::move(firstAnswer));
    options.settings = R"({"services": {"settingsHost": ")" + server.url("") + R"("}})";
    // Without this, make_unique would build the new harness while the old one was still alive,
    // because the assignment destroys the old one last.
    game.reset();  // one game at a time
    game = std::make_unique<GameHarness>(options);
    game->boot();
    awaitWeb();
  }
  void awaitWeb() {
    // The tests look at the promotion picture right after this, so the wait has to cover the
    // picture's own request as well as the settings answer that names it. A failed ASSERT leaves
    // only this helper; the test itself goes on.
    ASSERT_TRUE(game->app().waitForWeb(5000));
    game->settle();
  }
  // Asks for the advert settings as an end screen does, and waits for the answer.
  void askAgain(HttpAnswer answer) {
    server.answer("/games/init", std::move(answer));
    AdHelper::getInterstitialCount(game->core()._freqUrl);
    awaitWeb();
  }

  platform::RecordingFullScreenAdPresenter& adverts() {
    return dynamic_cast<platform::RecordingFullScreenAdPresenter&>(game->host().fullScreenAdPresenter());
  }
  platform::RecordingBannerPresenter& bannerShows() {
    return dynamic_cast<platform::RecordingBannerPresenter&>(game->host().bannerPresenter());
  }
  platform::HouseBannerView& banner() {
    auto made = game->host().banners().banners();
    if (made.size() != 1)
      throw std::logic_error("expected one banner, the game made " + std::to_string(made.size()));
    return *made.front();
  }
  double now() { return game->app().clock().nowMs(); }
  // Takes a time on the game's clock, not a length of time: at 20,000 ms, advanceTo(31'000) moves
  // on by 11,000. The time must not lie in the past, or the step would be negative.
  void advanceTo(double ms) { game->advance(ms - now()); }
  // Whether a pacing check at this clock time brings a full-screen advert; one that comes is
  // closed again at once.
  bool advertAt(double ms) {
    advanceTo(ms);
    // The presenter keeps every advert it has shown, so a longer list is the sign of a new one.
    const std::size_t before = adverts().shown().size();
    AdHelper::checkInterstitial();
    const bool shown = adverts().shown().size() > before;
    // Closing matters for the next check too, as the spacing is counted anew from the close.
    if (adverts().close()) game->settle();
    return shown;
  }
  // The spacing of full-screen adverts, seen through the pacing: none before it has passed since
  // launch, one once it has (NaN: none ever). Call before any advert was shown or closed.
  void expectSpacing(double seconds) {
    // The NaN case comes first because every comparison with NaN is false. The 200 s it waits are
    // well beyond the longest spacing the cases use, 45 s.
    if (std::isnan(seconds)) {
      EXPECT_FALSE(advertAt(200'000)) << "a full-screen advert came though the spacing is no number";
      return;
    }
    // Both sides of the limit are tried: for 30 s, no advert at 29,999 ms and one at 30,000 ms. A
    // spacing of 0 has no earlier moment to try.
    if (seconds > 0) {
      EXPECT_FALSE(advertAt(seconds * 1000 - 1)) << "an advert before " << seconds << " s";
    }
    EXPECT_TRUE(advertAt(seconds * 1000)) << "no advert at " << seconds << " s";
  }
  // The image and link are pasted into the JSON as they are, so they must hold no quotes or
  // backslashes.
  std::string settingsAnswer(double timer, const std::string& image, const std::string& link) {
    return R"({"result": {"interstitial_timer": )" + platform::Value::formatNumber(timer) +
           R"(, "ingame_promo": {"image_url": ")" + image + R"(", "click_url": ")" + link +
           R"(", "campaign": "spring"}}})";
  }

  LocalHttpServer server;
  std::unique_ptr<GameHarness> game;
};

TEST_F(Adverts, StartUpAsksForTheAdvertSettingsOnceWithTheGamesId) {
  boot(HttpAnswer(200, R"({"result": {"interstitial_timer": 30}})"));
  const auto requests = server.requestsTo("/games/init");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].query, "game_id=mgd_android");
  EXPECT_EQ(AdHelper::getPromoImage(), nullptr);
  EXPECT_EQ(AdHelper::getPromoLink(), "");
}

TEST_F(Adverts, EveryKindOfAdvertSettingsAnswer) {
  const std::string linkA = "https://coravelle.example/spring";
  const std::string linkB = "https://coravelle.example/summer";
  struct Case {
    const char* name;
    HttpAnswer answer;
    double spacing;  // seconds; NaN: no number
    std::string link;
    const char* picture;  // the path the promotion loader loaded from
  };
  const std::string imageB = server.url("/promo-b.png");
  // Each case starts from a spacing of 30, link A and picture A, so a differing value shows what
  // the answer changed. Text that is not JSON, or JSON null, sets the spacing to 3. An error
  // status, or a missing or null result, leaves all as it was. Inside a result the timer is turned
  // into a number: "45" gives 45, "soon" or no timer gives NaN, and null gives 0.
  const std::vector<Case> cases = {
      {"not JSON", HttpAnswer(200, "<html>Service unavailable</html>", "text/html"), 3, linkA,
       "/promo-a.png"},
      {"an empty text", HttpAnswer(200, ""), 3, linkA, "/promo-a.png"},
      {"JSON null", HttpAnswer(200, "null"), 3, linkA, "/promo-a.png"},
      {"no result", HttpAnswer(200, R"({"status": "ok", "interstitial_timer": 5})"), 30, linkA,
       "/promo-a.png"},
      {"a null result", HttpAnswer(200, R"({"result": null})"), 30, linkA, "/promo-a.png"},
      {"an error status", HttpAnswer(500, R"({"result": {"interstitial_timer": 5}})"), 30, linkA,
       "/promo-a.png"},
      {"a text of digits", HttpAnswer(200, R"({"result": {"interstitial_timer": "45"}})"), 45, linkA,
       "/promo-a.png"},
      {"a text that is no number", HttpAnswer(200, R"({"result": {"interstitial_timer": "soon"}})"), kNever,
       linkA, "/promo-a.png"},
      {"a missing timer", HttpAnswer(200, R"({"result": {}})"), kNever, linkA, "/promo-a.png"},
      {"a null timer", HttpAnswer(200, R"({"result": {"interstitial_timer": null}})"), 0, linkA,
       "/promo-a.png"},
      {"an empty image address", HttpAnswer(200, settingsAnswer(30, "", linkB)), 30, linkB, "/promo-a.png"},
      {"no image address",
       HttpAnswer(
           200, R"({"result": {"interstitial_timer": 30, "ingame_promo": {"click_url": ")" + linkB + "\"}}}"),
       30, linkB, "/promo-a.png"},
      {"a new picture", HttpAnswer(200, settingsAnswer(12, imageB, linkB)), 12, linkB, "/promo-b.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, because expectSpacing counts from the launch and shows an advert,
    // which would shift the next case's times.
    boot(HttpAnswer(200, settingsAnswer(30, server.url("/promo-a.png"), linkA)));
    ASSERT_NE(AdHelper::getPromoImage(), nullptr);
    ASSERT_TRUE(AdHelper::getPromoImage()->hasPicture());

    // The second answer replaces the spacing but does not restart the count, so the times below
    // are still measured from the launch.
    askAgain(c.answer);
    expectSpacing(c.spacing);
    EXPECT_EQ(AdHelper::getPromoLink(), c.link);
    const platform::PictureLoader* loader = AdHelper::getPromoImage();
    ASSERT_NE(loader, nullptr);
    // An answer without a usable image address keeps the earlier loader and its picture, even when
    // the same answer brings a new link.
    EXPECT_EQ(loader->url(), server.url(c.picture));
    EXPECT_TRUE(loader->hasPicture());
  }
}

TEST_F(Adverts, FullScreenAdvertsComeOnlyOnceTheSpacingHasPassedSinceTheLastOne) {
  boot(HttpAnswer(200, R"({"result": {"interstitial_timer": 30}})"));
  advanceTo(20'000);
  AdHelper::checkInterstitial();
  EXPECT_TRUE(adverts().shown().empty());

  advanceTo(31'000);
  AdHelper::checkInterstitial();
  ASSERT_EQ(adverts().shown().size(), 1u);

  advanceTo(40'000);  // the advert closes: the next one is 30 s from here
  ASSERT_TRUE(adverts().close());
  game->settle();
  // At 69 s the last advert's show is 38 s back but its close only 29 s, so none comes. At 70 s
  // exactly 30 s have passed since the close, and that is enough: the limit itself counts.
  advanceTo(69'000);
  AdHelper::checkInterstitial();
  EXPECT_EQ(adverts().shown().size(), 1u);
  advanceTo(70'000);
  AdHelper::checkInterstitial();
  EXPECT_EQ(adverts().shown().size(), 2u);
}

TEST(AdvertPacing, BeforeAnyAnswerEveryCheckShowsAnAdvert) {
  // The settings service does not answer: the spacing stays 0.
  GameHarness game;
  game.boot();
  auto& adverts =
      dynamic_cast<platform::RecordingFullScreenAdPresenter&>(game.host().fullScreenAdPresenter());
  for (int i = 1; i <= 2; ++i) {
    // The close at the end of the first round restarts the count, yet a spacing of 0 has passed at
    // once, so the second check brings an advert without the clock being moved.
    AdHelper::checkInterstitial();
    EXPECT_EQ(adverts.shown().size(), static_cast<std::size_t>(i));
    EXPECT_TRUE(adverts.close());
    game.settle();
  }
}

class FullScreenAdverts : public ::testing::Test {
 protected:
  void SetUp() override {
    game.boot();
    game.advance(4500);  // the intro and its music; no advert settings, so the spacing is 0
  }
  platform::RecordingFullScreenAdPresenter& adverts() {
    return dynamic_cast<platform::RecordingFullScreenAdPresenter&>(game.host().fullScreenAdPresenter());
  }
  void close() {
    ASSERT_TRUE(adverts().close());
    game.settle();
  }
  double musicVolume() {
    auto& sounds = SoundManager::callBack().inGameSound;
    // The -1 stands for no music or no channel. It differs from both volumes the tests expect, 0
    // and 1, so missing music cannot pass for silence.
    return sounds.empty() || !sounds.front()->channel() ? -1 : sounds.front()->channel()->volume();
  }
  GameHarness game;
};

TEST_F(FullScreenAdverts, AReadyVideoGoesBeforeAnInterstitial) {
  auto& network = game.host().fullScreenAds();
  EXPECT_TRUE(network.started());
  EXPECT_EQ(network.publisherId(), game.host().settings().text("ads.publisherId"));
  EXPECT_EQ(network.flags(), 0u);

  AdHelper::checkInterstitial();  // no video yet: an interstitial, and a video is fetched at once
  ASSERT_EQ(adverts().shown(), std::vector<FullScreenAdKind>{FullScreenAdKind::Interstitial});
  EXPECT_EQ(network.fetchRequests(), 1);
  // The video arrives while the interstitial is still open, so it is ready before the close asks
  // for another fetch.
  game.advance(platform::HouseFullScreenAds::kVideoFetchDelayMs);
  ASSERT_TRUE(network.isVideoReady());
  close();
  // One fetch came with the interstitial's show and one with its close. The video adds none at its
  // show and one at its close, which makes 3 at the end.
  EXPECT_EQ(network.fetchRequests(), 2);  // every close fetches

  AdHelper::checkInterstitial();
  // The list still begins with the interstitial, so only its last entry tells what this check
  // brought.
  EXPECT_EQ(adverts().shown().back(), FullScreenAdKind::Video);
  EXPECT_EQ(network.fetchRequests(), 2);  // nothing fetched at a video's show
  close();
  EXPECT_EQ(network.fetchRequests(), 3);
}

TEST_F(FullScreenAdverts, SoundFadesOutWhileAnAdvertShowsUnlessThePlayerMutedIt) {
  // Both rounds run in one game. The first ends with the sound on again, which is the state the
  // second round's tap on the sound button needs.
  for (const bool playerMuted : {false, true}) {
    SCOPED_TRACE(playerMuted ? "muted by the player" : "sound on");
    if (playerMuted) game.tap("sound_btn");
    // Lets the fade begun by the tap run out, so that the volumes read later belong to the advert
    // alone.
    game.advance(2100);
    ASSERT_EQ(SoundManager::muteStatus, playerMuted);

    AdHelper::checkInterstitial();
    EXPECT_TRUE(SoundManager::muteStatus);
    // muteStatus is true in both rounds while the advert shows; muteByAd alone tells who muted.
    // The close gives the sound back only when the advert took it, so a player's own mute outlives
    // the advert.
    EXPECT_EQ(GameCore::muteByAd, !playerMuted);
    game.advance(2100);
    EXPECT_DOUBLE_EQ(musicVolume(), 0);

    close();
    EXPECT_EQ(SoundManager::muteStatus, playerMuted);
    EXPECT_FALSE(GameCore::muteByAd);
    game.advance(2100);
    EXPECT_DOUBLE_EQ(musicVolume(), playerMuted ? 0 : 1);
  }
}

TEST_F(FullScreenAdverts, LeavingTheGameDuringAnAdvertLeavesTheSoundToTheAdvertsClose) {
  AdHelper::checkInterstitial();
  ASSERT_TRUE(GameCore::muteByAd);
  game.app().setActive(false);
  game.settle();
  // Leaving notes a mute of its own only when it found the sound on. Here it did not, so coming
  // back has nothing to undo and the sound stays off under the open advert.
  EXPECT_FALSE(GameCore::pauseMuteStatus);  // the sound was muted already
  game.app().setActive(true);
  game.settle();
  EXPECT_TRUE(SoundManager::muteStatus);

  // muteByAd has stayed set through the leave and the return, so this close still knows that the
  // sound is its to give back.
  close();
  EXPECT_FALSE(SoundManager::muteStatus);
  game.advance(2100);
  EXPECT_DOUBLE_EQ(musicVolume(), 1);
}

class Banner : public ::testing::Test {
 protected:
  static GameHarness::Options screen(int width, int height, double dpi) {
    GameHarness::Options options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.dpi = dpi;
    return options;
  }
  void bootOn(GameHarness::Options options) {
    game.reset();  // one game at a time
    game = std::make_unique<GameHarness>(options);
    game->boot();
    // Exactly the load's delay, so the banner has loaded when a test goes on, though it is not
    // shown yet.
    game->advance(platform::HouseBannerView::kLoadDelayMs);
  }
  platform::HouseBannerView& banner() {
    auto made = game->host().banners().banners();
    // ASSERT macros need a function that returns void, so a wrong count is thrown instead, and the
    // test framework reports the exception as a failure.
    if (made.size() != 1)
      throw std::logic_error("expected one banner, the game made " + std::to_string(made.size()));
    return *made.front();
  }
  platform::RecordingBannerPresenter& presenter() {
    return dynamic_cast<platform::RecordingBannerPresenter&>(game->host().bannerPresenter());
  }
  // Empty when the banner is not up, so a test can use the result as a yes or no as well as
  // compare the place.
  std::optional<platform::DeviceRect> up() { return presenter().shownAt(banner().id()); }
  std::unique_ptr<GameHarness> game;
};

TEST_F(Banner, LoadsHiddenAtStartAndShowsAtTheTopCentreByItsCreativesSize) {
  struct Case {
    const char* device;
    GameHarness::Options options;
    const char* unitSetting;
    platform::DeviceRect rect;
  };
  // The creative is 320 x 50 at 160 DPI and grows with the density, rounded to whole pixels. At
  // 213 DPI that is 320 * 213 / 160 = 426 by 66.56, so 67, and the left edge is (1280 - 426) / 2 =
  // 427. At 420 DPI it is 840 by 131.25, so 131, with the left edge at (1920 - 840) / 2 = 540.
  const std::vector<Case> cases = {
      {"tablet", screen(1280, 800, 160), "ads.bannerUnitTablet", {480, 0, 320, 50}},
      // A phone at 213 DPI: the creative is 426 x 67 device pixels.
      {"phone", screen(1280, 800, 213), "ads.bannerUnitPhone", {427, 0, 426, 67}},
      {"dense phone", screen(1920, 1080, 420), "ads.bannerUnitPhone", {540, 0, 840, 131}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    bootOn(c.options);
    EXPECT_EQ(banner().unitId(), game->host().settings().text(c.unitSetting));
    EXPECT_EQ(banner().size(), platform::BannerSize::standard());
    EXPECT_EQ(banner().loadRequests(), 1);
    EXPECT_TRUE(banner().loaded());
    // Loading alone shows nothing: the banner stays hidden until the game asks for it.
    EXPECT_TRUE(AdHelper::bannerHidden);
    EXPECT_EQ(presenter().upCount(), 0u);

    GameCore::showAdBanner();
    EXPECT_FALSE(AdHelper::bannerHidden);
    EXPECT_EQ(up(), c.rect);
    GameCore::hideAdBanner();
    EXPECT_EQ(presenter().upCount(), 0u);
  }
}

TEST_F(Banner, APlacementForEachAlignment) {
  bootOn({});
  GameCore::showAdBanner();
  const auto at = [&](const char* v, const char* h) {
    AdHelper::alignBanner(v, h);
    // A banner that is not up gives a rectangle no case expects, so the comparison fails where
    // reading an empty optional would be undefined.
    return up().value_or(platform::DeviceRect{-1, -1, -1, -1});
  };
  // The screen is 1280 x 800 here: the bottom place is 800 - 50 = 750 and the right one 1280 - 320
  // = 960. A vertical word that is not known, "middle", leaves the last vertical place standing.
  EXPECT_EQ(at(AdHelper::ALIGN_BOTTOM, AdHelper::ALIGN_LEFT), (platform::DeviceRect{0, 750, 320, 50}));
  EXPECT_EQ(at("middle", AdHelper::ALIGN_RIGHT), (platform::DeviceRect{960, 750, 320, 50}));  // y kept
  EXPECT_EQ(at(AdHelper::ALIGN_TOP, AdHelper::ALIGN_CENTER), (platform::DeviceRect{480, 0, 320, 50}));

  // A creative that loads again is centred again, at the vertical place asked for last.
  AdHelper::alignBanner(AdHelper::ALIGN_BOTTOM, AdHelper::ALIGN_LEFT);
  AdHelper::loadBanner();
  game->advance(platform::HouseBannerView::kLoadDelayMs);
  // Only the horizontal place is lost by the new load: x goes from 0 back to the centre, 480,
  // while y stays at 750.
  EXPECT_EQ(up(), (platform::DeviceRect{480, 750, 320, 50}));
}

TEST_F(Banner, LeavingTheGameTakesAShowingBannerAwayUntilTheGameComesBack) {
  bootOn({});
  GameCore::showAdBanner();
  game->app().setActive(false);
  game->settle();
  EXPECT_FALSE(up());
  // The flag follows the banner when leaving takes it away, so bannerHidden does not say whether
  // the game or the leaving hid it.
  EXPECT_TRUE(AdHelper::bannerHidden);
  game->app().setActive(true);
  game->settle();
  EXPECT_TRUE(up());
  EXPECT_FALSE(AdHelper::bannerHidden);

  // A banner hidden before: nothing happens at either notice.
  GameCore::hideAdBanner();
  // The calls are counted because a banner shown and hidden again would end in the same state and
  // pass the two checks before the count.
  const std::size_t calls = presenter().calls().size();
  game->app().setActive(false);
  game->settle();
  game->app().setActive(true);
  game->settle();
  EXPECT_FALSE(up());
  EXPECT_TRUE(AdHelper::bannerHidden);
  EXPECT_EQ(presenter().calls().size(), calls);
}

TEST_F(Banner, ABannerThatFailsToLoadIsNotAskedForAgain) {
  // The harness is built here and not through bootOn, since the failing loads have to be set
  // between its making and the boot.
  game = std::make_unique<GameHarness>();
  game->host().banners().steerLoadsFail(true);
  game->boot();
  game->advance(10'000);
  GameCore::showAdBanner();
  game->advance(10'000);
  // Still the one request from the start: neither 20 s of waiting nor the request to show the
  // banner led to a second load.
  EXPECT_EQ(banner().loadRequests(), 1);
  EXPECT_FALSE(up());
}

TEST_F(Banner, FullScreenAdvertsThatCannotStartLeaveTheBannerAlone) {
  GameHarness::Options unreadable;
  unreadable.settings = R"({"ads": {"publisherId": 5}})";  // no text: the setting cannot be read
  // The unreadable setting stops only the full-screen adverts. The boot goes on, and the banner
  // loads and shows at its usual place.
  bootOn(unreadable);
  EXPECT_FALSE(game->host().fullScreenAds().started());
  GameCore::showAdBanner();
  EXPECT_EQ(up(), (platform::DeviceRect{480, 0, 320, 50}));
}

TEST_F(Banner, WithoutAStageThereIsNoBannerButTheFullScreenAdvertsStart) {
  bootOn({});
  // Forgets the banner made at start-up, so the calls below meet the state that createBanner
  // leaves when it gets no stage.
  AdHelper::reset();
  AdHelper::createBanner(nullptr, "unit", platform::BannerSize::standard());
  AdHelper::loadBanner();
  AdHelper::showBanner();
  EXPECT_FALSE(AdHelper::bannerHidden);  // untouched: there was nothing to show
  AdHelper::hideBanner();
  EXPECT_FALSE(AdHelper::bannerHidden);
  EXPECT_TRUE(game->host().banners().banners().empty());  // none made, and the start-up's one dropped
  // No advert settings have been answered, so the spacing is 0 and a single check is enough to
  // show that full-screen adverts work.
  AdHelper::checkInterstitial();
  EXPECT_EQ(dynamic_cast<platform::RecordingFullScreenAdPresenter&>(game->host().fullScreenAdPresenter())
                .shown()
                .size(),
            1u);
}

TEST_F(Adverts, APromotionPictureThatIsGarbageOrTooLargeGivesNoPicture) {
  std::string tooLong(2 * 1024 * 1024, 'x');
  struct Case {
    const char* name;
    std::string image;  // the address in the answer
    HttpAnswer picture;
  };
  const std::vector<Case> cases = {
      {"garbage", server.url("/promo.png"), HttpAnswer(200, "GIF89a but not really", "image/png")},
      {"too wide", server.url("/promo.png"), HttpAnswer(200, pngBytes(promoPicture(5000, 2)), "image/png")},
      {"too long an answer", server.url("/promo.png"), HttpAnswer(200, tooLong, "image/png")},
      {"not found", server.url("/promo.png"), HttpAnswer(404, "")},
      {"a file on the device", "file:///etc/hostname", HttpAnswer(200, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the boot, because the settings answer received there leads straight on to the
    // request for the picture.
    server.answer("/promo.png", c.picture);
    boot(HttpAnswer(200, settingsAnswer(30, c.image, "https://coravelle.example/x")));
    const platform::PictureLoader* loader = AdHelper::getPromoImage();
    // A failed load still leaves a loader behind, so code that wants the picture has to ask
    // hasPicture and not only test for null.
    ASSERT_NE(loader, nullptr);
    // Shows that the load has ended, so the missing picture below is a refusal and not one still
    // on its way.
    EXPECT_FALSE(loader->loading());
    EXPECT_FALSE(loader->hasPicture());
    // The link is taken from the same answer whatever becomes of the picture.
    EXPECT_EQ(AdHelper::getPromoLink(), "https://coravelle.example/x");
  }

  // A good picture loads whole.
  server.answer("/promo.png", HttpAnswer(200, pngBytes(promoPicture(360, 150)), "image/png"));
  boot(HttpAnswer(200, settingsAnswer(30, server.url("/promo.png"), "https://coravelle.example/x")));
  ASSERT_TRUE(AdHelper::getPromoImage()->hasPicture());
  EXPECT_EQ(AdHelper::getPromoImage()->picture().width, 360);
  EXPECT_EQ(AdHelper::getPromoImage()->picture().height, 150);
}

TEST_F(Adverts, TheGamesEndDropsAnAnswerStillOnTheWay) {
  // The delay of 200 ms keeps the answer on its way while the game ends. The test makes its own
  // harness because the fixture's boot would wait for that answer.
  server.answer("/games/init",
                HttpAnswer(200, settingsAnswer(30, server.url("/promo-a.png"), "https://x.example/"))
                    .withDelay(std::chrono::milliseconds(200)));
  GameHarness::Options options;
  options.settings = R"({"services": {"settingsHost": ")" + server.url("") + R"("}})";
  GameHarness harness(options);
  harness.boot();
  harness.endGame();
  EXPECT_FALSE(harness.app().web().active());
  // Waits for longer than the answer's delay, so a late arrival would have had time to fill in the
  // link and the picture. The result of the wait does not matter here.
  harness.app().waitForWeb(1000);
  EXPECT_EQ(AdHelper::getPromoLink(), "");
  EXPECT_EQ(AdHelper::getPromoImage(), nullptr);
}

// Screens to look at: written to screenshots/ads/ under the working folder.
class AdvertScreens : public Adverts {
 protected:
  // Returns the file's path so that a test can read the picture back in the same expression. A
  // folder that exists already is no error.
  std::filesystem::path shot(const std::string& name) {
    const auto dir = std::filesystem::current_path() / "screenshots" / "ads";
    std::filesystem::create_directories(dir);
    const auto file = dir / (name + ".png");
    game->screenshot(file);
    return file;
  }
  platform::PixelImage read(const std::filesystem::path& file) { return platform::readPng(file.string()); }
  // Pixels are packed as red, green, blue, alpha from the top byte down, and alpha is not
  // compared. Each colour may be off by up to 8: 255 against 247 passes, 255 against 246 does not.
  // The casts to int keep a negative difference from wrapping round.
  static bool near(std::uint32_t got, std::uint32_t want) {
    for (int shift : {24, 16, 8})
      if (std::abs(static_cast<int>((got >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff)) > 8)
        return false;
    return true;
  }
};

TEST_F(AdvertScreens, BannerFullScreenAdvertsAndThePromotionPicture) {
  GameHarness::Options drawn;
  drawn.drawServices = true;
  // A timer of 0 lets both advert checks below succeed without waiting for a spacing to pass.
  boot(HttpAnswer(200, settingsAnswer(0, server.url("/promo-a.png"), "https://coravelle.example/spring")),
       drawn);
  game->advance(4500);  // the intro

  GameCore::showAdBanner();
  const auto withBanner = read(shot("banner-on-intro"));
  // The banner's plum edge at the top centre, over the intro.
  const std::uint32_t edge = withBanner.pixel(484, 25);
  // The banner covers x from 480 to 799 and y from 0 to 49, so this point lies four pixels inside
  // its left edge at half its height. The shift takes the red byte, which has to be below half.
  EXPECT_LT((edge >> 24) & 0xff, 0x80u) << std::hex << edge;

  AdHelper::checkInterstitial();
  shot("interstitial");
  ASSERT_TRUE(game->exists("houseFullScreenAd/closeBtn"));
  game->tap("houseFullScreenAd/closeBtn");
  // Gives the fetched video time to arrive; without it the second check would bring another
  // interstitial.
  game->advance(platform::HouseFullScreenAds::kVideoFetchDelayMs);
  AdHelper::checkInterstitial();
  shot("video");
  game->tap("houseFullScreenAd/closeBtn");
  EXPECT_FALSE(game->host().fullScreenAds().open());

  // The promotion picture copied into an empty clip on the screen, as the end screens show it.
  const platform::PictureLoader* loader = AdHelper::getPromoImage();
  ASSERT_TRUE(loader && loader->hasPicture());
  auto sticker = std::make_shared<platform::Clip>();
  // The clip gets its own copy of the pixels, so it does not depend on the loader keeping the
  // picture.
  sticker->addChild(
      std::make_shared<platform::Picture>(std::make_shared<platform::PixelImage>(loader->picture()), true));
  sticker->setPosition(40, 610);
  game->core().addChild(sticker);
  const auto withPromo = read(shot("promotion-picture"));
  // The offsets are the clip's position, so this compares picture point (300, 100), far to the
  // right of the heart, with the same point on the screen.
  EXPECT_TRUE(near(withPromo.pixel(40 + 300, 610 + 100), loader->picture().pixel(300, 100)));
  // Picture point (54, 70) is inside the heart: hx = (54 - 90) / 48 = -0.75 and hy = (67.5 - 70) /
  // 48, about -0.05, which give a curve of about -0.08, below 0 and so white.
  EXPECT_TRUE(near(withPromo.pixel(40 + 54, 610 + 70), 0xffffffffu));  // the heart
  game->core().removeChild(sticker);
}

}  // namespace
}  // namespace coravelle

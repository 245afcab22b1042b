#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "ServicesFixture.hpp"
#include "platform/services/HouseBannerNetwork.hpp"
#include "platform/services/HouseFullScreenAds.hpp"
#include "platform/services/RecordingBannerPresenter.hpp"
#include "platform/services/RecordingFullScreenAdPresenter.hpp"

namespace platform {
namespace {

using ::testing::ElementsAre;

constexpr const char* kUnit = "0f3c8e2a9b7d4165a0c2e8f14b6d9a37";

class BannerTest : public testing::ServicesFixture {
 protected:
  RecordingBannerPresenter presenter_;
  HouseBannerNetwork network_{scheduler_, presenter_, HouseBannerNetwork::scaleForDpi(240)};
  std::vector<std::string> notices_;

  std::shared_ptr<BannerView> makeBanner() {
    auto banner = network_.createBanner(kUnit, BannerSize::standard());
    banner->onLoaded([this] { notices_.push_back("loaded"); });
    banner->onLoadFailed([this](const std::string& reason) { notices_.push_back("failed: " + reason); });
    banner->onClicked([this] { notices_.push_back("clicked"); });
    return banner;
  }
  int idOf(const std::shared_ptr<BannerView>& banner) { return static_cast<HouseBannerView&>(*banner).id(); }
};

TEST_F(BannerTest, LoadsLaterWithTheStandardSizeInDevicePixels) {
  auto banner = makeBanner();
  EXPECT_EQ(banner->width(), 480);  // 320 x 50 dp at 240 DPI
  EXPECT_EQ(banner->height(), 75);
  EXPECT_EQ(banner->creativeWidth(), 0);  // nothing loaded yet

  banner->load();
  EXPECT_TRUE(notices_.empty());
  advance(HouseBannerView::kLoadDelayMs - 1);
  EXPECT_TRUE(notices_.empty());
  advance(1);
  EXPECT_THAT(notices_, ElementsAre("loaded"));
  EXPECT_EQ(banner->creativeWidth(), 480);
  EXPECT_EQ(banner->creativeHeight(), 75);

  ASSERT_EQ(network_.banners().size(), 1u);
  EXPECT_EQ(network_.banners()[0]->unitId(), kUnit);
  EXPECT_EQ(network_.banners()[0]->loadRequests(), 1);
}

TEST_F(BannerTest, IsUpOnlyWhileShownAndLoadedAndFollowsItsPlace) {
  auto banner = makeBanner();
  const int id = idOf(banner);
  banner->show();  // shown before it has a creative: nothing on the screen yet
  EXPECT_FALSE(presenter_.shownAt(id));
  banner->load();
  advance(HouseBannerView::kLoadDelayMs);
  EXPECT_EQ(presenter_.shownAt(id), (DeviceRect{0, 0, 480, 75}));

  banner->setX((1280 - banner->creativeWidth()) / 2.0);  // centred on the screen
  EXPECT_EQ(presenter_.shownAt(id), (DeviceRect{400, 0, 480, 75}));

  banner->remove();
  EXPECT_FALSE(presenter_.shownAt(id));
  banner->setY(10);  // moving a removed banner shows nothing
  EXPECT_FALSE(presenter_.shownAt(id));
  banner->show();
  EXPECT_EQ(presenter_.shownAt(id), (DeviceRect{400, 10, 480, 75}));

  ASSERT_EQ(presenter_.calls().size(), 4u);
  EXPECT_FALSE(presenter_.calls()[2].show);
}

TEST_F(BannerTest, ATapGivesTheClickedNoticeAtTheNextTick) {
  auto banner = makeBanner();
  const int id = idOf(banner);
  EXPECT_FALSE(presenter_.click(id));  // not up: nothing to tap
  banner->load();
  banner->show();
  advance(HouseBannerView::kLoadDelayMs);
  notices_.clear();
  ASSERT_TRUE(presenter_.click(id));
  EXPECT_TRUE(notices_.empty());
  advance(0);
  EXPECT_THAT(notices_, ElementsAre("clicked"));
}

TEST_F(BannerTest, SteeredToFailALoadAnswersFailedAndNeverShows) {
  network_.steerLoadsFail(true);
  auto banner = makeBanner();
  banner->load();
  banner->show();
  advance(HouseBannerView::kLoadDelayMs);
  EXPECT_THAT(notices_, ElementsAre("failed: no fill"));
  EXPECT_EQ(banner->creativeWidth(), 0);
  EXPECT_EQ(presenter_.upCount(), 0u);

  network_.steerLoadsFail(false);
  banner->load();
  advance(HouseBannerView::kLoadDelayMs);
  EXPECT_EQ(presenter_.upCount(), 1u);
}

TEST_F(BannerTest, ABannerDroppedWithALoadOnTheWayHearsNothingAndLeavesTheScreen) {
  auto banner = makeBanner();
  banner->load();
  banner->show();
  advance(HouseBannerView::kLoadDelayMs);
  EXPECT_EQ(presenter_.upCount(), 1u);
  banner->load();
  banner.reset();
  EXPECT_EQ(presenter_.upCount(), 0u);
  advance(HouseBannerView::kLoadDelayMs);
  EXPECT_THAT(notices_, ElementsAre("loaded"));
  EXPECT_TRUE(network_.banners().empty());
}

class FullScreenAdsTest : public testing::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ads_->onVideoHidden([this] { notices_.push_back("video hidden"); });
    ads_->onInterstitialHidden([this] { notices_.push_back("interstitial hidden"); });
  }
  RecordingFullScreenAdPresenter presenter_;
  std::unique_ptr<HouseFullScreenAds> ads_ = std::make_unique<HouseFullScreenAds>(scheduler_, presenter_);
  std::vector<std::string> notices_;
};

TEST_F(FullScreenAdsTest, NothingWorksBeforeStart) {
  ads_->fetchVideo();
  ads_->showInterstitial();
  advance(HouseFullScreenAds::kVideoFetchDelayMs);
  EXPECT_FALSE(ads_->isVideoReady());
  EXPECT_TRUE(presenter_.shown().empty());

  ads_->start("9c1e5b7a3d2f48e6b0a4c8d2e6f13579", 0);
  EXPECT_EQ(ads_->publisherId(), "9c1e5b7a3d2f48e6b0a4c8d2e6f13579");
  EXPECT_EQ(ads_->flags(), 0u);
}

TEST_F(FullScreenAdsTest, AFetchMakesOneVideoReadyLaterAndAShowUsesItUp) {
  ads_->start("p", 0);
  ads_->fetchVideo();
  EXPECT_FALSE(ads_->isVideoReady());
  advance(HouseFullScreenAds::kVideoFetchDelayMs - 1);
  EXPECT_FALSE(ads_->isVideoReady());
  advance(1);
  EXPECT_TRUE(ads_->isVideoReady());

  ads_->showVideo();
  EXPECT_THAT(presenter_.shown(), ElementsAre(FullScreenAdKind::Video));
  EXPECT_FALSE(ads_->isVideoReady());
  ads_->showInterstitial();  // one advert at a time
  EXPECT_EQ(presenter_.shown().size(), 1u);

  ASSERT_TRUE(presenter_.close());
  EXPECT_TRUE(notices_.empty());
  advance(0);
  EXPECT_THAT(notices_, ElementsAre("video hidden"));
  EXPECT_FALSE(ads_->open());
}

TEST_F(FullScreenAdsTest, WithNoVideoAShowOfVideoDoesNothingAndTheInterstitialStillShows) {
  ads_->start("p", 0);
  ads_->steerNoVideo(true);
  ads_->fetchVideo();
  advance(HouseFullScreenAds::kVideoFetchDelayMs * 5);
  EXPECT_FALSE(ads_->isVideoReady());
  ads_->showVideo();
  advance(0);
  EXPECT_TRUE(presenter_.shown().empty());
  EXPECT_TRUE(notices_.empty());

  ads_->showInterstitial();
  EXPECT_THAT(presenter_.shown(), ElementsAre(FullScreenAdKind::Interstitial));
  presenter_.close();
  advance(0);
  EXPECT_THAT(notices_, ElementsAre("interstitial hidden"));
  EXPECT_EQ(ads_->fetchRequests(), 1);
}

TEST_F(FullScreenAdsTest, AnAdvertClosedAfterItsNetworkIsGoneRaisesNothing) {
  ads_->start("p", 0);
  ads_->showInterstitial();
  ads_.reset();
  EXPECT_TRUE(presenter_.close());
  advance(0);
  EXPECT_TRUE(notices_.empty());
}

}  // namespace
}  // namespace platform

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/ArtLayer.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/render/OffscreenRenderer.hpp"
#include "platform/services/StageAchievementsView.hpp"
#include "platform/services/StageBannerPresenter.hpp"
#include "platform/services/StageFullScreenAdPresenter.hpp"
#include "platform/time/Clock.hpp"
#include "platform/time/Scheduler.hpp"

// The service stand-ins drawn by the real renderer over a stand-in game screen. Each picture is
// also written to screenshots/services/ under the working folder (the build's tests folder under
// ctest), for a person to look at.
namespace platform {
namespace {

constexpr std::uint32_t kGame = 0x3fae5aff;  // a green no service art uses

class ServiceScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TextField::defaultMeasurer()) TextField::setDefaultMeasurer(std::make_shared<PangoTextEngine>());
    options_.artDir = std::filesystem::path(CORAVELLE_TEST_DATA) / ".." / ".." / "symbols";
    // The game beneath: a flat green screen with one of the dates on it.
    PixelImage green{4, 4, {}};
    for (int i = 0; i < 16; ++i) green.rgba.insert(green.rgba.end(), {0x3f, 0xae, 0x5a, 0xff});
    auto ground = stage_.addChild(std::make_shared<Picture>(std::make_shared<PixelImage>(green)));
    ground->setSize(1280 + 800, 800 + 400);
    ground->setPosition(-400, -200);
    stage_.addChild(std::make_shared<ArtLayer>("art/characters/full-1.svg", "", Rect{380, 60, 520, 700}));
  }

  PixelImage shoot(const std::string& name, int width, int height) {
    PixelImage image = renderToImage(stage_, width, height, options_);
    const std::filesystem::path dir = std::filesystem::current_path() / "screenshots" / "services";
    std::filesystem::create_directories(dir);
    writePng(image, (dir / (name + ".png")).string());
    return image;
  }
  // Device pixels of a design point, for a picture the size of the stage's screen.
  std::uint32_t at(const PixelImage& image, Point design) const {
    const Point px = stage_.designToScreen(design);
    return image.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
  static bool near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {24, 16, 8})
      if (std::abs(static_cast<int>((got >> shift) & 0xff) - static_cast<int>((want >> shift) & 0xff)) >
          tolerance)
        return false;
    return true;
  }

  ManualClock clock_;
  Scheduler scheduler_{clock_};
  Stage stage_{scheduler_};
  RenderOptions options_;
};

TEST_F(ServiceScreenshotTest, BannerIsDrawnAtItsDevicePixels) {
  stage_.setScreenSize(2560, 1600);
  StageBannerPresenter banners(stage_);
  banners.show(1, {960, 1500, 640, 100}, {});  // the standard banner at twice the density
  const PixelImage image = shoot("banner", 2560, 1600);
  EXPECT_TRUE(near(image.pixel(960 + 4, 1500 + 50), 0x5b2a5eff, 24));    // the banner's plum edge
  EXPECT_TRUE(near(image.pixel(950, 1550), kGame, 3));                   // the game beside it
  EXPECT_TRUE(near(image.pixel(960 + 540, 1500 + 24), 0xe5577fff, 40));  // its rose button
}

TEST_F(ServiceScreenshotTest, FullScreenAdvertsCoverTheWholeScreen) {
  stage_.setScreenSize(1600, 800);  // strips beside the design
  StageFullScreenAdPresenter ads(stage_);
  for (FullScreenAdKind kind : {FullScreenAdKind::Interstitial, FullScreenAdKind::Video}) {
    ads.show(kind, {});
    for (int i = 0; i < 60; ++i) {  // a few seconds of the video's progress
      clock_.advance(100);
      scheduler_.tick();
    }
    const bool video = kind == FullScreenAdKind::Video;
    const PixelImage image = shoot(video ? "video-advert" : "interstitial-advert", 1600, 800);
    const Rect visible = stage_.visibleDesignRect();
    for (Point corner : {Point{visible.x + 2, visible.y + 2}, Point{visible.x + 2, visible.bottom() - 2},
                         Point{visible.right() - 2, visible.bottom() - 2}})
      EXPECT_FALSE(near(at(image, corner), kGame, 40)) << corner.x << ", " << corner.y;
    const Rect close = ads.layer()->child("closeBtn")->boundsIn(nullptr);
    // The close button's cream face, away from its cross.
    EXPECT_TRUE(near(at(image, {close.x + 48, close.y + 14}), 0xfff4efff, 12));
    ads.close();
  }
}

TEST_F(ServiceScreenshotTest, AchievementsOverlayListsTheRows) {
  StageAchievementsView view(stage_);
  StageBannerPresenter banners(stage_);
  banners.show(1, {480, 750, 320, 50}, {});
  view.show({{"a", "First Meet", true},
             {"b", "First Chat", true},
             {"c", "First Date", true},
             {"d", "Charmed a Barista", false},
             {"e", "Sweet Talker", true},
             {"f", "Heartbreaker", false},
             {"g", "Won Every Boy", false},
             {"h", "Won Every Girl", false},
             {"i", "Perfect Evening", false},
             {"j", "True Romantic", false}},
            {});
  const PixelImage image = shoot("achievements", 1280, 800);
  EXPECT_FALSE(near(at(image, {20, 20}), kGame, 40));         // the game is dimmed
  EXPECT_FALSE(near(at(image, {500, 775}), 0x5b2a5eff, 10));  // the banner is dimmed too
  const Rect star = view.layer()->child("rows/row0/icon")->boundsIn(nullptr);
  EXPECT_TRUE(near(at(image, {star.x + 24, star.y + 26}), 0xffb547ff, 30));  // the spark star
}

}  // namespace
}  // namespace platform

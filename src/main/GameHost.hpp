#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "main/Platform.hpp"
#include "platform/audio/Sound.hpp"
#include "platform/time/Clock.hpp"

namespace platform {
class Application;
class SymbolLibrary;
class StoreRegistry;
class Settings;
class LocalAnalytics;
class LocalGameService;
class AchievementsViewPresenter;
class BannerPresenter;
class FullScreenAdPresenter;
class HouseBannerNetwork;
class HouseFullScreenAds;
class LocalPushService;
class LocalRatingPrompt;
class RatingPromptUi;
class StorePageOpener;
class TextMeasurer;
class RandomSource;
struct AppDescriptor;
}  // namespace platform

namespace coravelle {

class DocumentClass;

// Puts the game on a runtime: loads the settings and the symbols, opens the data folder, makes
// the phone's services, installs the Platform the game's classes reach, and finally lays the root
// clip on the stage. The executable makes one with the real services; the test harness makes one
// with recording ones.
class GameHost {
 public:
  struct Options {
    std::filesystem::path resourceDir;  // holds symbols/, content/ and config/
    std::filesystem::path soundDir;     // the generated music
    std::filesystem::path dataDir;      // saved progress
    std::optional<std::filesystem::path> settingsFile;
    // Tests: the service views (banner, full-screen adverts, achievements) are recorded instead
    // of drawn; alerts and opened addresses follow the application (recorded when headless).
    bool recording = false;
  };

  GameHost(platform::Application& app, Options options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  // Lays the root clip on the stage: from here on the game runs.
  void start();

  // Puts every static of the game back to a fresh launch.
  static void resetGameStatics();

  Platform& platform() { return platform_; }
  const platform::SymbolLibrary& symbols() const { return *symbols_; }
  platform::StoreRegistry& stores() { return *stores_; }
  const platform::Settings& settings() const { return *settings_; }
  platform::LocalAnalytics& analytics() { return *analytics_; }
  platform::AlertService& alerts() { return *platform_.alerts; }
  platform::UrlOpener& opener() { return *platform_.opener; }
  platform::LocalGameService& gameService() { return *gameService_; }
  platform::AchievementsViewPresenter& achievementsView() { return *achievementsView_; }
  platform::HouseBannerNetwork& banners() { return *banners_; }
  platform::HouseFullScreenAds& fullScreenAds() { return *fullScreenAds_; }
  // What draws the banners and the full-screen adverts (recording ones in tests).
  platform::BannerPresenter& bannerPresenter() { return *bannerPresenter_; }
  platform::FullScreenAdPresenter& fullScreenAdPresenter() { return *fullScreenPresenter_; }
  platform::LocalPushService& push() { return *push_; }
  platform::LocalRatingPrompt& rating() { return *rating_; }
  // Seeded from the system in the game, unless the setting random.seed fixes the seed; a
  // ScriptedRandomSource with a fixed seed (that one, or 1) when recording.
  platform::RandomSource& random() { return *random_; }
  const std::shared_ptr<DocumentClass>& root() const { return root_; }

 private:
  void makeServices(const platform::AppDescriptor& descriptor);
  platform::SoundPtr loadSound(const std::string& linkName);

  platform::Application& app_;
  Options options_;
  std::unique_ptr<platform::Settings> settings_;
  std::unique_ptr<platform::SymbolLibrary> symbols_;
  std::unique_ptr<platform::StoreRegistry> stores_;
  std::unique_ptr<platform::StorePageOpener> storePages_;  // over the application's opener
  std::shared_ptr<platform::TextMeasurer> measurer_;
  std::unique_ptr<platform::LocalAnalytics> analytics_;
  std::unique_ptr<platform::AchievementsViewPresenter> achievementsView_;
  std::unique_ptr<platform::LocalGameService> gameService_;
  std::unique_ptr<platform::BannerPresenter> bannerPresenter_;
  std::unique_ptr<platform::HouseBannerNetwork> banners_;
  std::unique_ptr<platform::FullScreenAdPresenter> fullScreenPresenter_;
  std::unique_ptr<platform::HouseFullScreenAds> fullScreenAds_;
  std::unique_ptr<platform::LocalPushService> push_;
  std::unique_ptr<platform::Clock> wallClock_;
  std::unique_ptr<platform::RatingPromptUi> ratingUi_;
  std::unique_ptr<platform::LocalRatingPrompt> rating_;
  std::unique_ptr<platform::RandomSource> random_;
  std::map<std::string, platform::SoundPtr, std::less<>> sounds_;
  Platform platform_;
  std::shared_ptr<DocumentClass> root_;
};

}  // namespace coravelle

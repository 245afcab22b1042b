#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Application;
class Clip;
class SymbolLibrary;
class StoreRegistry;
class Settings;
class AnalyticsService;
class AlertService;
class UrlOpener;
class GameService;
class BannerAdNetwork;
class FullScreenAdNetwork;
class PushService;
class RatingPrompt;
class NetworkMonitor;
class RandomSource;
}  // namespace platform

namespace coravelle {

// What the game runs on: the runtime (loop, stage, scheduler, sound, web), its symbols, stores
// and settings, and the phone's services. The executable and the test harness each build one
// and install it for as long as the game runs; the game's classes reach it through current().
struct Platform {
  platform::Application* app = nullptr;
  const platform::SymbolLibrary* symbols = nullptr;
  platform::StoreRegistry* stores = nullptr;
  const platform::Settings* settings = nullptr;
  platform::AnalyticsService* analytics = nullptr;
  platform::AlertService* alerts = nullptr;
  platform::UrlOpener* opener = nullptr;
  platform::GameService* gameService = nullptr;
  platform::BannerAdNetwork* banners = nullptr;
  platform::FullScreenAdNetwork* fullScreenAds = nullptr;
  platform::PushService* push = nullptr;
  platform::RatingPrompt* rating = nullptr;
  // Chance: the reply layouts (seeded or scripted in tests).
  platform::RandomSource* random = nullptr;
  // The folder that holds symbols/, content/ and config/.
  std::string resourceDir;
  // The application's identifier, from its descriptor.
  std::string applicationId;

  // A new instance of the symbol with this class name.
  std::shared_ptr<platform::Clip> create(std::string_view className) const;
  // A new probe of the network-check address (not started).
  std::unique_ptr<platform::NetworkMonitor> makeNetworkMonitor() const;

  // The installed platform; throws std::logic_error when none is.
  static Platform& current();
  static void install(Platform* platform);
};

}  // namespace coravelle

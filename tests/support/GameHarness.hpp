#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main/GameHost.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/time/Clock.hpp"
#include "platform/value/Value.hpp"
#include "support/TempDir.hpp"

namespace platform {
class Application;
class Stage;
class DisplayObject;
class LocalStore;
class RecordingAlertService;
class RecordingUrlOpener;
}  // namespace platform

namespace coravelle {
class GameCore;
}

namespace coravelle::test {

// The real game, booted headless on a manual clock with a temporary data folder and recording
// stand-ins for the phone's services. A test plays it as a player would (taps by instance name,
// typing, the back key, time passing) and reads what the game did: analytics events, stores,
// alerts, opened addresses, screenshots.
class GameHarness {
 public:
  struct Options {
    int screenWidth = 1280;
    int screenHeight = 800;
    double dpi = 160;
    // Settings over the shipped ones, as JSON of the same shape (e.g. the network probe's address;
    // by default it is a local port where nothing answers, so the game is offline).
    std::string settings;
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();

  // Lays the root clip on the stage, gives the window the focus and runs what is due: the game
  // starts.
  void boot();
  // Ends this run of the game and starts a new one on the same data folder, as a relaunch does.
  void relaunch();
  // Ends this run of the game but keeps the application running, as its window would outlive
  // the game.
  void endGame();

  platform::Application& app() { return *app_; }
  platform::Stage& stage();
  GameHost& host() { return *host_; }
  GameCore& core();
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  // The object at a path of instance names: on the stage's overlay, on the stage, or on one of
  // the controller's screens from the top one down.
  std::shared_ptr<platform::DisplayObject> find(std::string_view path);
  bool exists(std::string_view path);
  void tap(std::string_view path);
  void type(std::string_view path, const std::string& text);
  void pressBack();
  void advance(double ms);
  void settle();

  platform::RecordingAlertService& alerts();
  platform::RecordingUrlOpener& opener();
  // Every event the game logged, in order (also those queued while the service was stopped).
  std::vector<std::string> analyticsEvents();
  platform::LocalStore& store(const std::string& name);
  void screenshot(const std::filesystem::path& png);

  // ---- Choose-a-date screen and the date characters ----
  // Every event the game logged with its parameters, in order (also those queued while stopped).
  std::vector<platform::AnalyticsEvent> analyticsLog();
  // A store's value under a key as its file holds it (the last flush); null when absent.
  platform::Value storedOnDisk(const std::string& store, const std::string& key);

 private:
  void makeGame();

  Options options_;
  TempDir dataDir_;
  platform::ManualClock clock_;
  std::unique_ptr<platform::Application> app_;
  std::unique_ptr<GameHost> host_;
};

}  // namespace coravelle::test

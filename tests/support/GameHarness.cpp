#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "DocumentClass.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/value/Value.hpp"
#include "support/StageDriver.hpp"

#ifndef CORAVELLE_SOUND_DIR
#define CORAVELLE_SOUND_DIR ""
#endif

namespace coravelle::test {

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options), dataDir_("coravelle-game") {
  makeGame();
}

GameHarness::~GameHarness() {
  host_.reset();
  app_.reset();
}

void GameHarness::makeGame() {
  platform::Application::Config config;
  config.headless = true;
  config.clock = &clock_;
  config.launch.dataDir = dataDir_.path() / "data";
  config.launch.resourceDir = CORAVELLE_RESOURCE_DIR;
  config.launch.screen = platform::ScreenSize{options_.screenWidth, options_.screenHeight};
  config.launch.dpi = options_.dpi;
  config.backKeyQuits = false;
  auto created = platform::Application::create(config);
  if (!created.app) throw std::runtime_error("cannot make the headless application: " + created.error);
  app_ = std::move(created.app);

  GameHost::Options host;
  host.resourceDir = CORAVELLE_RESOURCE_DIR;
  host.soundDir = *CORAVELLE_SOUND_DIR ? std::filesystem::path(CORAVELLE_SOUND_DIR)
                                       : std::filesystem::path(CORAVELLE_RESOURCE_DIR) / "sounds";
  host.dataDir = config.launch.dataDir;
  host.recording = true;
  // The network check probes a local port where nothing answers, so no test reaches out to the
  // internet and the game counts as offline on every machine, unless a test gives it a probe
  // address of its own.
  platform::Value settings = platform::Value::objectOf(
      {{"network", platform::Value::objectOf({{"probeUrl", "http://127.0.0.1:9/"}})}});
  if (!options_.settings.empty()) {
    auto given = platform::Value::parseJson(options_.settings);
    if (!given.ok()) throw std::invalid_argument("the test's settings are not JSON: " + options_.settings);
    settings = platform::Settings::merge(settings, *given.value);
  }
  host.settingsFile = dataDir_.path() / "settings.json";
  std::ofstream(*host.settingsFile) << settings.toJson();
  host_ = std::make_unique<GameHost>(*app_, host);
}

void GameHarness::boot() {
  host_->start();
  app_->setActive(true);  // the window takes the focus once it shows, as at every launch
  app_->runUntilIdle();
}

void GameHarness::relaunch() {
  host_.reset();
  app_.reset();
  makeGame();
  boot();
}

void GameHarness::endGame() {
  host_.reset();
}

platform::Stage& GameHarness::stage() {
  return app_->stage();
}

GameCore& GameHarness::core() {
  if (!GameCore::instance()) throw std::logic_error("the game has not started: call boot() first");
  return *GameCore::instance();
}

std::shared_ptr<platform::DisplayObject> GameHarness::find(std::string_view path) {
  if (auto onTop = stage().overlay().find(path)) return onTop;
  if (auto onStage = stage().find(path)) return onStage;
  if (GameCore* core = GameCore::instance()) {
    const auto& screens = core->children();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
      if (auto* screen = dynamic_cast<platform::Container*>(it->get()))
        if (auto found = screen->find(path)) return found;
  }
  throw std::out_of_range("nothing at '" + std::string(path) + "' on the stage or the game's screens");
}

bool GameHarness::exists(std::string_view path) {
  try {
    find(path);
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

void GameHarness::tap(std::string_view path) {
  tapObject(stage(), *find(path), path);
  settle();
}

void GameHarness::type(std::string_view path, const std::string& text) {
  tap(path);
  app_->textInput(text);
  settle();
}

void GameHarness::pressBack() {
  app_->pressKey(platform::KeyEvent::BACK);
  settle();
}

void GameHarness::advance(double ms) {
  app_->advance(ms);
}

void GameHarness::settle() {
  app_->runUntilIdle();
}

platform::RecordingAlertService& GameHarness::alerts() {
  return dynamic_cast<platform::RecordingAlertService&>(host_->alerts());
}

platform::RecordingUrlOpener& GameHarness::opener() {
  return dynamic_cast<platform::RecordingUrlOpener&>(host_->opener());
}

std::vector<std::string> GameHarness::analyticsEvents() {
  std::vector<std::string> names = host_->analytics().eventNames();
  for (const auto& queued : host_->analytics().queuedEvents()) names.push_back(queued.name);
  return names;
}

platform::LocalStore& GameHarness::store(const std::string& name) {
  return *host_->stores().open(name);
}

void GameHarness::screenshot(const std::filesystem::path& png) {
  app_->runUntilIdle();
  platform::writePng(app_->renderer().screenshot(), png.string());
}

std::vector<platform::AnalyticsEvent> GameHarness::analyticsLog() {
  std::vector<platform::AnalyticsEvent> log = host_->analytics().events();
  const auto& queued = host_->analytics().queuedEvents();
  log.insert(log.end(), queued.begin(), queued.end());
  return log;
}

platform::Value GameHarness::storedOnDisk(const std::string& name, const std::string& key) {
  std::ifstream in(store(name).file());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = platform::Value::parseJson(text);
  if (!parsed.ok()) return {};
  return parsed.value->get(key);
}

}  // namespace coravelle::test

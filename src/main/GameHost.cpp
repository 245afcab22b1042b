/*
 * Builds and owns the services the game runs on, publishes them to the rest of the game through
 * Platform, and puts the root object on the stage. The constructor clears the game's static state,
 * reads the settings, then makes the random source, symbols, stores and services before installing
 * the platform; start() may follow only after that. The recording option swaps the stage
 * presenters for recording ones, keeps the analytics in memory and always fixes the random seed.
 * Sounds are loaded on demand through a callback handed to SoundManager. The destructor undoes
 * this, taking the root away first.
 */
#include "main/GameHost.hpp"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "DocumentClass.hpp"
#include "GameObj.hpp"
#include "achievement/AchievementManager.hpp"
#include "assets/SoundManager.hpp"
#include "main/AdHelper.hpp"
#include "main/Character.hpp"
#include "main/CharacterSelection.hpp"
#include "main/FeedBackPopup.hpp"
#include "main/GameCore.hpp"
#include "main/OptionScreen.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/AppDescriptor.hpp"
#include "platform/device/StorePageOpener.hpp"
#include "platform/device/UrlOpener.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/gfx/PangoTextEngine.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/RandomSource.hpp"
#include "platform/services/AlertRatingPromptUi.hpp"
#include "platform/services/HouseBannerNetwork.hpp"
#include "platform/services/HouseFullScreenAds.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/services/LocalGameService.hpp"
#include "platform/services/LocalPushService.hpp"
#include "platform/services/LocalRatingPrompt.hpp"
#include "platform/services/RecordingAchievementsViewPresenter.hpp"
#include "platform/services/RecordingBannerPresenter.hpp"
#include "platform/services/RecordingFullScreenAdPresenter.hpp"
#include "platform/services/StageAchievementsView.hpp"
#include "platform/services/StageBannerPresenter.hpp"
#include "platform/services/StageFullScreenAdPresenter.hpp"
#include "platform/services/WallClock.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/settings/SettingsError.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/symbols/SymbolLibrary.hpp"
#include "pushNotificationView.hpp"

namespace coravelle {

namespace {

// How the achievements read in the service's own list.
std::vector<platform::GameServiceAchievement> achievementCatalogue(const platform::Settings& settings) {
  // Titles pair with AchievementManager::KEYS by index, so both lists must change together. The
  // index is one less than the number checkAchievements passes to unlock: "Dated five boys" is
  // index 7 here and number 8 there.
  static const char* const titles[AchievementManager::COUNT] = {
      "First meet won",          "First chat won",    "First date won",    "Met three boys",
      "Chatted with three boys", "Dated three boys",  "Dated three girls", "Dated five boys",
      "Dated all six girls",     "Dated all ten boys"};
  std::vector<platform::GameServiceAchievement> catalogue;
  for (int i = 0; i < AchievementManager::COUNT; ++i)
    catalogue.push_back(
        {settings.text(std::string("achievements.") + AchievementManager::KEYS[i]), titles[i]});
  return catalogue;
}

// The seed of the game's random source: 0, as shipped, seeds it from the system; any other whole
// number up to 2^53 fixes every draw of the game's chance, for repeatable runs.
std::uint64_t randomSeed(const platform::Settings& settings) {
  constexpr const char* kPath = "random.seed";
  if (!settings.has(kPath)) return 0;
  const double seed = settings.number(kPath);
  // The range test is written as a negation so that NaN, which fails every comparison, is refused
  // too. 42 passes; 2.5 is refused because its floor is 2; -1 is refused by the range. Up to 2^53
  // a double holds every whole number exactly, so the cast below loses nothing.
  if (!(seed >= 0 && seed <= 0x1.0p53) || seed != std::floor(seed))
    throw platform::SettingsError(std::string("setting '") + kPath +
                                  "' should be a whole number from 0 to 2^53, found another number");
  return static_cast<std::uint64_t>(seed);
}

}  // namespace

// Runs both before a game is built and after it is taken down, so a host made later in the same
// process does not inherit static state from the one before.
void GameHost::resetGameStatics() {
  DocumentClass::reset();
  GameCore::reset();
  GameObj::reset();
  SoundManager::reset();
  AchievementManager::reset();
  AdHelper::reset();
  Character::reset();
  CharacterSelection::reset();
}

GameHost::GameHost(platform::Application& app, Options options) : app_(app), options_(std::move(options)) {
  resetGameStatics();
  const auto& dir = options_.resourceDir;
  settings_ = std::make_unique<platform::Settings>(
      platform::Settings::load(dir / "config" / "settings.json", options_.settingsFile));
  // A fixed seed gives the window game and the tests' recording game the same draws; without one
  // the tests keep their own fixed seed and the window game takes the system's.
  const std::uint64_t seed = randomSeed(*settings_);
  // Zero means no seed was set. Seed 7 gives 7 to either kind of source; with 0 a recording game
  // falls back to 1, while a window game uses the constructor without a seed.
  if (options_.recording)
    random_ = std::make_unique<platform::ScriptedRandomSource>(seed != 0 ? seed : 1);
  else if (seed != 0)
    random_ = std::make_unique<platform::SeededRandomSource>(seed);
  else
    random_ = std::make_unique<platform::SeededRandomSource>();
  symbols_ = std::make_unique<platform::SymbolLibrary>(
      platform::SymbolLibrary::load(dir / "symbols", options_.soundDir));
  // GameCore creates these views by name, so their classes are registered before any game object
  // exists.
  pushNotificationView::registerIn(*symbols_);
  symbols_->registerClass<OptionScreen>("OptionScreen");
  symbols_->registerClass<FeedBackPopup>("FeedBackPopup");
  stores_ = std::make_unique<platform::StoreRegistry>(options_.dataDir);

  measurer_ = std::make_shared<platform::PangoTextEngine>();
  platform::TextField::setDefaultMeasurer(measurer_);

  analytics_ = std::make_unique<platform::LocalAnalytics>(
      app_.clock(), options_.dataDir,
      options_.recording ? platform::LocalAnalytics::Memory::Keep : platform::LocalAnalytics::Memory::Forget);
  const auto descriptor = platform::AppDescriptor::load(dir / "config" / "app.json");
  // The store's pages open on the desktop as its web pages; every address goes through here.
  storePages_ =
      std::make_unique<platform::StorePageOpener>(app_.urlOpener(), settings_->text("store.webDetailsPage"));
  // Needs the settings, stores and store-page opener made above, since the services take them from
  // the members.
  makeServices(descriptor);

  platform_.app = &app_;
  platform_.symbols = symbols_.get();
  platform_.stores = stores_.get();
  platform_.settings = settings_.get();
  platform_.analytics = analytics_.get();
  platform_.alerts = &app_.alerts();
  platform_.opener = storePages_.get();
  platform_.gameService = gameService_.get();
  platform_.banners = banners_.get();
  platform_.fullScreenAds = fullScreenAds_.get();
  platform_.push = push_.get();
  platform_.rating = rating_.get();
  platform_.applicationId = descriptor.id;
  platform_.random = random_.get();
  platform_.resourceDir = dir.string();
  // Platform receives the address of a member, and that member holds plain pointers to objects
  // owned here or by the application. The host must therefore outlive every use of
  // Platform::current(), and the application must outlive the host.
  Platform::install(&platform_);

  GameObj::_analyticsId = settings_->text("analytics.key");
  SoundManager::setEnvironment(
      {&app_.sound(), &app_.scheduler(), [this](const std::string& name) { return loadSound(name); }});
}

GameHost::~GameHost() {
  // The root goes while the platform is still installed, so code that runs during its teardown can
  // still reach the services. The owned services themselves are destroyed after this body ends,
  // once nothing is published any more.
  if (root_) root_->removeFromParent();
  root_.reset();
  resetGameStatics();
  Platform::install(nullptr);
  platform::TextField::setDefaultMeasurer(nullptr);
}

void GameHost::makeServices(const platform::AppDescriptor& descriptor) {
  auto& scheduler = app_.scheduler();
  auto& stage = app_.stage();
  // The presenters come first because the services below are handed references to them. The
  // recording ones are not given the stage.
  if (options_.recording) {
    achievementsView_ = std::make_unique<platform::RecordingAchievementsViewPresenter>();
    bannerPresenter_ = std::make_unique<platform::RecordingBannerPresenter>();
    fullScreenPresenter_ = std::make_unique<platform::RecordingFullScreenAdPresenter>();
  } else {
    achievementsView_ = std::make_unique<platform::StageAchievementsView>(stage);
    bannerPresenter_ = std::make_unique<platform::StageBannerPresenter>(stage);
    fullScreenPresenter_ = std::make_unique<platform::StageFullScreenAdPresenter>(stage);
  }
  gameService_ = std::make_unique<platform::LocalGameService>(scheduler, *stores_, *achievementsView_,
                                                              achievementCatalogue(*settings_));
  banners_ = std::make_unique<platform::HouseBannerNetwork>(
      scheduler, *bannerPresenter_, platform::HouseBannerNetwork::scaleForDpi(stage.dpi()));
  fullScreenAds_ = std::make_unique<platform::HouseFullScreenAds>(scheduler, *fullScreenPresenter_);
  push_ = std::make_unique<platform::LocalPushService>(scheduler, *stores_);
  wallClock_ = std::make_unique<platform::WallClock>();
  ratingUi_ = std::make_unique<platform::AlertRatingPromptUi>(scheduler, app_.alerts());
  // The rating link is a market address, so it goes through the store-page opener like the game's
  // other links.
  rating_ = std::make_unique<platform::LocalRatingPrompt>(
      scheduler, *stores_, *wallClock_, *ratingUi_,
      [this](const std::string& address) { return storePages_->open(address); },
      "market://details?id=" + descriptor.packageName(), descriptor.version);
}

// Call once, after construction: the game created here looks its services up through Platform. A
// second call would replace root_, and the destructor removes only the root held there.
void GameHost::start() {
  root_ = std::make_shared<DocumentClass>();
  app_.stage().addChild(root_);
}

// Returns an empty pointer for a name that is unknown or fails to load. That result is cached as
// well, so asking again for a missing sound gives the same empty pointer and logs no second
// warning.
platform::SoundPtr GameHost::loadSound(const std::string& linkName) {
  if (auto known = sounds_.find(linkName); known != sounds_.end()) return known->second;
  platform::SoundPtr sound;
  if (symbols_->isSound(linkName)) {
    auto loaded = app_.sound().load(symbols_->soundFile(linkName).string());
    if (loaded)
      sound = loaded.sound;
    else
      platform::log::warn("cannot play the sound " + linkName + ": " + loaded.error);
  } else {
    platform::log::warn("there is no sound called " + linkName);
  }
  sounds_.emplace(linkName, sound);  // a sound that failed is not tried again
  return sound;
}

}  // namespace coravelle

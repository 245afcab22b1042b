#include "main/GameCore.hpp"

#include "GameObj.hpp"
#include "achievement/AchievementEvent.hpp"
#include "achievement/AchievementManager.hpp"
#include "assets/SoundManager.hpp"
#include "main/AdHelper.hpp"
#include "main/AndroidPNSHelper.hpp"
#include "main/FeedBackPopup.hpp"
#include "main/OptionScreen.hpp"
#include "main/Platform.hpp"
#include "main/SavedState.hpp"
#include "main/util.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/ApplicationEvent.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/net/NetworkMonitor.hpp"
#include "platform/net/UrlEncoding.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/value/Value.hpp"

namespace coravelle {

namespace {
GameCore* theCore = nullptr;
constexpr double PRELOADER_MS = 4500;
}  // namespace

std::shared_ptr<platform::LocalStore> GameCore::sharedObjectData;
std::shared_ptr<platform::LocalStore> GameCore::winListSO;
std::string GameCore::_playerName;
bool GameCore::isPhone = false;
std::string GameCore::bannerUnitId;
std::shared_ptr<platform::Clip> GameCore::_instScreen;
std::shared_ptr<platform::Clip> GameCore::_ingameBg;
std::shared_ptr<platform::Clip> GameCore::character;
std::shared_ptr<platform::Clip> GameCore::_pauseBtn;
int GameCore::pauseBgScr = 0;
std::string GameCore::AndroidStates;
bool GameCore::netConnectionAvailable = false;
bool GameCore::viewChatBtn = false;
bool GameCore::viewDateBtn = false;
bool GameCore::introScr = false;
bool GameCore::meetScr = false;
bool GameCore::chatScr = false;
bool GameCore::pauseMuteStatus = false;
bool GameCore::muteByAd = false;

void GameCore::reset() {
  sharedObjectData.reset();
  winListSO.reset();
  _playerName.clear();
  isPhone = false;
  bannerUnitId.clear();
  _instScreen.reset();
  _ingameBg.reset();
  character.reset();
  // The pause button lies on the stage itself, which outlives the game.
  if (_pauseBtn) _pauseBtn->removeFromParent();
  _pauseBtn.reset();
  pauseBgScr = 0;
  AndroidStates.clear();
  netConnectionAvailable = false;
  viewChatBtn = viewDateBtn = false;
  introScr = meetScr = chatScr = false;
  pauseMuteStatus = false;
  muteByAd = false;
  theCore = nullptr;
}

GameCore* GameCore::instance() {
  return theCore;
}

GameCore::GameCore(platform::Stage& stage) : stageRef(&stage) {
  Platform& p = Platform::current();
  const std::string host = p.settings->text("services.settingsHost");
  _freqUrl = platform::appendQuery(host + "/games/init", {{"game_id", "mgd_android"}});

  checkNetConnection();

  auto app = p.app->eventsPtr();
  networkChange_ = {app, platform::ApplicationEvent::NETWORK_CHANGE,
                    [this](platform::Event&) { checkNetConnection(); }};
  activate_ = {app, platform::ApplicationEvent::ACTIVATE, [this](platform::Event&) { handleActivate(); }};
  deactivate_ = {app, platform::ApplicationEvent::DEACTIVATE,
                 [this](platform::Event&) { handleDeactivate(); }};
  exiting_ = {app, platform::ApplicationEvent::EXITING, [](platform::Event&) {}};  // nothing is saved at exit
  keyDown_ = {app, platform::ApplicationEvent::KEY_DOWN, [this](platform::Event& e) {
                if (auto* key = dynamic_cast<platform::KeyEvent*>(&e)) handleKeys(*key);
              }};

  theCore = this;
  addedToStage_ = addListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
    if (e.target == this) onAddedToStage();
  });
  AndroidStates = "";
}

GameCore::~GameCore() {
  if (preloaderEnd_) scheduler_->cancel(preloaderEnd_);
  if (time) scheduler_->cancel(time);
  // The push-badge view lies on the stage, which outlives the game.
  if (pushNotificationUI) pushNotificationUI->removeFromParent();
  // The options overlay and the VIP sign-up lie on the stage, which outlives the game.
  if (_optionScreen) _optionScreen->removeFromParent();
  if (_feedback) _feedback->removeFromParent();
  if (theCore == this) theCore = nullptr;
}

void GameCore::onAddedToStage() {
  removeListener(addedToStage_);
  Platform& p = Platform::current();

  // The visible part of the design, from the screen's full size.
  const double width = stageRef->screenWidth();
  const double height = stageRef->screenHeight();
  localWidth = 800 * width / height;
  leftX = (1280 - localWidth) / 2;

  achInitSuccess_ = {AchievementManager::getInstancePtr(), AchievementEvent::ACH_INIT_SUCCESS,
                     [this](platform::Event&) { onSignIntroSuccess(); }};
  AchievementManager::getInstance().init("android");

  isPhone = util::isPhone(width, height, stageRef->dpi());
  bannerUnitId = p.settings->text(isPhone ? "ads.bannerUnitPhone" : "ads.bannerUnitTablet");

  init();

  _instScreen = p.create("Instruction");
}

void GameCore::init() {
  Platform& p = Platform::current();
  // The online services: push registration, the banner (with the full-screen adverts), the
  // first advert settings, and the banner loaded but kept off the screen; then the rating
  // prompt.
  pnsHelper_ = AndroidPNSHelper::getInstance();
  pnsHelper_->initPNS(p.settings->text("push.productNumber"), "1.1", "production");
  AdHelper::createBanner(stageRef, bannerUnitId, platform::BannerSize::standard(), AdHelper::ALIGN_TOP,
                         AdHelper::ALIGN_CENTER);
  AdHelper::createInterstitial(_freqUrl);
  AdHelper::loadBanner();
  AdHelper::hideBanner();
  initRatePopUp();

  // The stage already shows the whole 1280x800 design scaled uniformly and centred, with the
  // design space running on into the free strips; nothing here takes tab focus.

  sharedObjectData = p.stores->open(GameObj::_gameName);
  initSharedObjectData();
  createWinListSO();

  _preLoader = p.create("Preloader");
  addChild(_preLoader);
  // The intro's art is made while the preloader plays, so the intro follows it at once.
  p.app->renderer().prepare(*p.create("IntroScreen"), *this);
  scheduler_ = &p.app->scheduler();
  preloaderEnd_ = scheduler_->callLater(PRELOADER_MS, [this] {
    preloaderEnd_ = 0;
    onPreloaderEnd();
  });
}

void GameCore::initSharedObjectData() {
  platform::Value data = sharedObjectData->data();
  if (data.get("previouslyViewed").truthy()) {
    _playerName = data.get("playerName").toText();
    GameObj::_gender = data.get("gender").toInt();
    // A store edited by hand or written by an older game may lack an array or hold one of
    // another shape: what can be read is kept and the rest seeded, with one log line.
    GameObj::_levelCompleted = savedState::boolArray(data, "levelCompleted", 10);
    GameObj::_wonLevel = savedState::boolArray(data, "wonLevel", 16);
    return;
  }
  data.set("levelCompleted", GameObj::_levelCompleted);
  data.set("wonLevel", GameObj::_wonLevel);
  sharedObjectData->flush();
}

void GameCore::createWinListSO() {
  winListSO = Platform::current().stores->open("b");
  platform::Value data = winListSO->data();
  if (data.has("male")) return;  // kept as it was saved
  auto records = [](int count) {
    platform::Value list = platform::Value::array();
    for (int i = 0; i < count; ++i)
      list.push(platform::Value::objectOf({{"meet", false}, {"chat", false}, {"date", false}}));
    return list;
  };
  data.set("male", platform::Value::array());
  data.set("female", records(6));
  data.set("male", records(10));
  winListSO->flush();
}

void GameCore::onPreloaderEnd() {
  if (_preLoader) removeChild(_preLoader);
  _preLoader.reset();
  addIntroScreen();
  createAssets();
  addTimer();
}

std::shared_ptr<platform::Clip> GameCore::ingameBg() {
  if (!_ingameBg) return nullptr;
  while (_ingameBg->numChildren() > 1) _ingameBg->removeChildAt(_ingameBg->numChildren() - 1);
  return _ingameBg;
}

void GameCore::showAdBanner() {
  AdHelper::showBanner();
}
void GameCore::hideAdBanner() {
  AdHelper::hideBanner();
}

void GameCore::handleDeactivate() {
  Platform::current().analytics->stop();
  if (!SoundManager::muteStatus) {
    SoundManager::callBack().muteAllMusic();
    pauseMuteStatus = true;
  }
  // A showing banner leaves the screen through AdHelper's own listener of the same notice.
}

void GameCore::handleActivate() {
  auto& analytics = *Platform::current().analytics;
  analytics.start(GameObj::_analyticsId);
  analytics.setEventLogging(false);
  if (pauseMuteStatus) {
    SoundManager::callBack().unMuteAllMusic();
    pauseMuteStatus = false;
  }
  // AdHelper brings back a banner that the deactivation took away.
}

void GameCore::wireTap(const std::shared_ptr<platform::Clip>& screen, const char* path,
                       void (GameCore::*handler)()) {
  // The screen belongs to this controller, so its buttons' listeners may hold `this`.
  screen->child(path)->addListener(platform::Event::TAP,
                                   [this, handler](platform::Event&) { (this->*handler)(); });
}

}  // namespace coravelle

// The pause button, the pause menu, and the back key with its two questions.
#include <string>

#include "GameObj.hpp"
#include "assets/SoundManager.hpp"
#include "main/AdHelper.hpp"
#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "main/SoundButton.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/AlertService.hpp"
#include "platform/events/Event.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/services/AnalyticsService.hpp"

namespace coravelle {

namespace {

constexpr const char* PAUSE_SOURCE = "Pause Screen";
constexpr const char* IN_GAME_QUESTION = "Are you sure you want to choose another date?";
constexpr const char* QUIT_QUESTION = "Are you sure you want to quit?";

void logEvent(const std::string& name, const platform::AnalyticsParameters& parameters = {}) {
  Platform::current().analytics->logEvent(name, parameters);
}

// A question with "Yes" and "No" (null: nothing); the answer reaches the controller only if it is
// still there by then.
void ask(GameCore& core, const char* message, void (GameCore::*onYes)(), void (GameCore::*onNo)()) {
  auto& alerts = *Platform::current().alerts;
  if (!alerts.offered()) return;
  std::weak_ptr<platform::DisplayObject> alive = core.sharedFromThis();
  alerts.show({"", message, {"Yes", "No"}}, [alive, onYes, onNo](int button) {
    auto self = alive.lock();
    const auto handler = button == 0 ? onYes : onNo;
    if (!self || !handler) return;
    (static_cast<GameCore&>(*self).*handler)();
  });
}

}  // namespace

void GameCore::addPauseBtn() {
  if (_pauseBtn) _pauseBtn->removeFromParent();
  _pauseBtn = Platform::current().create("PauseButton");
  _pauseBtn->setPosition(1220, isPhone ? 115 : 50);
  stageRef->addChild(_pauseBtn);
  _pauseBtn->setVisible(false);
  // The button lies on the stage, not on this controller, so the listener goes with the controller.
  pauseTap_ = {_pauseBtn, platform::Event::TAP, [this](platform::Event&) { onPauseClicked(); }};
}

void GameCore::onPauseClicked() {
  showAdBanner();
  _pauseBtn->setVisible(false);
  addPauseMenu();
}

void GameCore::addPauseMenu() {
  _pauseMenu = Platform::current().create("PauseMenu");
  _pauseMenu->setY(0);
  _pauseMenu->gotoAndStop(pauseBgScr);
  addChild(_pauseMenu);  // over the choose-a-date screen and the level in it
  AndroidStates = "PAUSE_SCREEN";

  // The menu shows the sound as it is; opening it changes nothing.
  soundButton::show(*_pauseMenu->childAs<platform::Clip>("sound_btn"));
  // Only the switch to the other sex is offered.
  const bool girlsOnOffer = GameObj::_gender == GameObj::_female;
  _pauseMenu->child("flirt_girls_btn")->setVisible(!girlsOnOffer);
  _pauseMenu->child("flirt_boys_btn")->setVisible(girlsOnOffer);

  wireEndScreen(
      _pauseMenu,
      {"sound_btn", "replay_btn", "resume_btn", "flirt_girls_btn", "flirt_boys_btn", "anotherDate_btn"},
      &GameCore::handelPauseBtnClick);
}

void GameCore::handelPauseBtnClick(const std::string& name) {
  // The menu that was tapped lives to the end of the tap, whatever the button does to it.
  const std::shared_ptr<platform::Clip> menu = _pauseMenu;
  if (!menu) return;
  if (name == "sound_btn") {
    soundButton::toggle(*menu->childAs<platform::Clip>("sound_btn"));
  } else if (name == "replay_btn") {
    logEvent("Replay");
    takePauseMenuAway();
    SoundManager::callBack().removeAllSounds();
    SoundManager::callBack().playSound("bg_snd", true);
    if (_charSel) _charSel->replayGame();
    AdHelper::checkInterstitial();
  } else if (name == "resume_btn") {
    removedPauseScr();
  } else if (name == "flirt_girls_btn" || name == "flirt_boys_btn") {
    SoundManager::callBack().removeAllSounds();
    logEvent(name == "flirt_girls_btn" ? "Flirt with Girl - Choose A Date Screen"
                                       : "Flirt with Boy - Choose A Date Screen",
             {{"Source", PAUSE_SOURCE}});
    FlirtSelection();  // the teardown takes the menu away with the level
    AdHelper::checkInterstitial();
  } else if (name == "anotherDate_btn") {
    SoundManager::callBack().removeAllSounds();
    logEvent("Pick Another Date", {{"Source", PAUSE_SOURCE}});
    anotherDateEvent();
    AdHelper::checkInterstitial();
  }
}

void GameCore::takePauseMenuAway() {
  if (_pauseMenu) _pauseMenu->removeFromParent();
  _pauseMenu.reset();
}

void GameCore::removedPauseScr() {
  takePauseMenuAway();
  showAdBanner();
  if (_pauseBtn) _pauseBtn->setVisible(true);
  AndroidStates = "GAME_SCR";
}

void GameCore::handleKeys(platform::KeyEvent& event) {
  if (!event.isBackKey()) return;
  // The back key never leaves the game by itself: only the quit question's "Yes" does.
  event.preventDefault();
  event.stopImmediatePropagation();

  if (closeOverlayOnBack()) return;
  const std::string& state = AndroidStates;
  if (state == "GENDER_SCR" || state == "SELECTION_SCR" || state == "LVL_SCR" || state == "GAMEWIN_SCR" ||
      state == "LOSE_SCR") {
    addIntroScreen();
    hideAdBanner();
    checkPushNotificationUI();
  } else if (state == "DESCRIPTION_SCR") {
    if (_charSel) _charSel->replayDescr();
  } else if (state == "GAME_SCR") {
    ask(*this, IN_GAME_QUESTION, &GameCore::inGameBackYes, nullptr);
  } else if (state == "PAUSE_SCREEN") {
    removedPauseScr();
  } else {
    showBackAlert();
  }
}

void GameCore::inGameBackYes() {
  // The question was asked in a level; an answer that comes once the level has ended (an end
  // screen, or the choose-a-date screen after an earlier "Yes") leaves things as they are. An
  // answer while the end popup plays takes the level away with its popup, and the engine drops
  // the level's end and frees the pause button as it sees the popup go.
  if (AndroidStates != "GAME_SCR") return;
  if (_pauseBtn) _pauseBtn->setVisible(false);
  if (_charSel) _charSel->replayGame();
  SoundManager::callBack().removeAllSounds();
  if (_charSel) _charSel->replayDescr();
}

void GameCore::showBackAlert() {
  ask(*this, QUIT_QUESTION, &GameCore::backCloseHandler, &GameCore::backCloseHandlerNo);
}

void GameCore::backCloseHandler() {
  Platform::current().app->requestExit();
}

void GameCore::backCloseHandlerNo() {}

}  // namespace coravelle

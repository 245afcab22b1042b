// The level-won, game-won and level-lost screens: next level, try again, another date, the two
// link panels, and the teardown that clears them before every new choose-a-date screen.
#include <string>
#include <utility>

#include "GameObj.hpp"
#include "assets/SoundManager.hpp"
#include "main/AdHelper.hpp"
#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/display/Picture.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/Event.hpp"
#include "platform/net/PictureLoader.hpp"
#include "platform/services/AnalyticsService.hpp"

namespace coravelle {

namespace {

// The Source parameter of the events that logFromLevelEnd sends, the same for all three end
// screens, so these events alone don't tell which screen was tapped.
constexpr const char* LEVEL_END_SOURCE = "Level End screen";
constexpr const char* GAME_WON_LINE = "HERE\u2019S TO AN AWESOME ROMANCE !";

void logEvent(const std::string& name, const platform::AnalyticsParameters& parameters = {}) {
  Platform::current().analytics->logEvent(name, parameters);
}

void logFromLevelEnd(const std::string& name) {
  logEvent(name, {{"Source", LEVEL_END_SOURCE}});
}

// The end-screen text is the level's win text, "__" and the level number.
struct EndText {
  std::string text;
  std::string level;  // empty when the text has no "__"
};

// Cuts at the first "__" and again at the next one, if there is one. "Nice__2" and "Nice__2__x"
// both give text "Nice" and level "2", because a missing second mark makes substr take the rest.
// "__3" gives an empty text and level "3". Text that ends in "__" gives an empty level, since mark
// + 2 then equals the length, which substr accepts.
EndText splitEndText(const std::string& endText) {
  const auto mark = endText.find("__");
  if (mark == std::string::npos) return {endText, ""};
  const auto level = endText.substr(mark + 2);
  return {endText.substr(0, mark), level.substr(0, level.find("__"))};
}

// The path has to lead to a text field of the screen, as the result is used without a check.
void setText(platform::Clip& screen, const char* path, const std::string& text) {
  screen.childAs<platform::TextField>(path)->setText(text);
}

// Accepts null, for a kind of screen that was never made or has been reset. It only detaches the
// screen: the caller's pointer stays set and keeps the object alive.
void removeFromDisplay(const std::shared_ptr<platform::Clip>& screen) {
  if (screen) screen->removeFromParent();
}

}  // namespace

void GameCore::addLevelWinScreen(const std::string& charNo, const std::string& fText) {
  logEvent("Level End Screen");
  showAdBanner();
  // The pointer is null until a pause button has been made, hence the test.
  if (_pauseBtn) _pauseBtn->setVisible(false);
  // The next chat or date start reports that it came from a win screen.
  meetScr = true;
  chatScr = true;
  AdHelper::getInterstitialCount(_freqUrl);
  _levelWinScreen = Platform::current().create("WinScreen");
  auto& screen = *_levelWinScreen;
  showYOYO(*screen.childAs<platform::Clip>("stickerLoader"));
  // The old sounds go first; in the other order the background track just started would be removed
  // with them.
  SoundManager::callBack().removeAllSounds();
  SoundManager::callBack().playSound("bg_snd", true);
  addChild(_levelWinScreen);
  AndroidStates = "LVL_SCR";
  AdHelper::checkInterstitial();
  updateRateIncrement();
  wireTap(_levelWinScreen, "stickerLoader", &GameCore::onYoYoClicked);
  showSexButton(screen);

  const EndText end = splitEndText(fText);
  setText(screen, "win_text", end.text);
  // The level goes on as text, for instance "1" from "Nice__1", and is empty when the win text had
  // no "__".
  updateWinListSO(GameObj::_gender, charNo, end.level);

  // The chat characters (6 and up) decide the date-now button; below 6 it stays as drawn.
  if (platform::Value(charNo).toInt() >= 6) {
    auto& dateNow = *screen.child("dateNow_btn");
    // The order of the two tests matters: with both flags set the second wins and the button
    // shows. With neither set it stays as drawn.
    if (viewChatBtn) dateNow.setVisible(false);
    if (viewDateBtn) dateNow.setVisible(true);
  }

  screen.child("pop_up2")->setVisible(false);
  // Each name listed here needs a matching branch in levelWinScreenHandler; a name without one
  // falls through to endPanelTap, which ignores names it doesn't know.
  wireEndScreen(_levelWinScreen,
                {"flirt_girls_btn", "flirt_boys_btn", "anotherDate_btn", "chatNow_btn", "dateNow_btn"},
                &GameCore::levelWinScreenHandler);
  wireEndPanels(_levelWinScreen, &GameCore::levelWinScreenHandler);
}

// Unlike a level win, this leaves meetScr and chatScr as they are and makes no call to
// updateRateIncrement. The screen joins the display only at the end, after its text, panels and
// buttons are set.
void GameCore::addGameWinScreen(const std::string& charNo, const std::string& wText) {
  logEvent("Level End Screen");
  showAdBanner();
  AdHelper::getInterstitialCount(_freqUrl);
  if (_pauseBtn) _pauseBtn->setVisible(false);
  _gameWinScreen = Platform::current().create("GameWinScreen");
  auto& screen = *_gameWinScreen;
  showYOYO(*screen.childAs<platform::Clip>("stickerLoader"));
  AndroidStates = "GAMEWIN_SCR";
  AdHelper::checkInterstitial();
  wireTap(_gameWinScreen, "stickerLoader", &GameCore::onYoYoClicked);

  const EndText end = splitEndText(wText);
  // A text such as "__3" has nothing before the mark, so the stock line is shown, while level "3"
  // still goes to the win list below.
  setText(screen, "win_text", end.text.empty() ? GAME_WON_LINE : end.text);
  screen.child("pop_up2")->setVisible(false);
  updateWinListSO(GameObj::_gender, charNo, end.level);
  showSexButton(screen);
  wireEndScreen(_gameWinScreen, {"flirt_girls_btn", "flirt_boys_btn", "anotherDate_btn"},
                &GameCore::gameWinScreenHandler);
  wireEndPanels(_gameWinScreen, &GameCore::gameWinScreenHandler);

  SoundManager::callBack().removeAllSounds();
  SoundManager::callBack().playSound("bg_snd", true);
  addChild(_gameWinScreen);
}

void GameCore::addLevelLoseScreen(int callLoseScr, const std::string& charNo, const std::string& lText) {
  logEvent("Level End Screen");
  showAdBanner();
  if (_pauseBtn) _pauseBtn->setVisible(false);
  // The character number and the level are kept for tryAgainLevel, which runs on a later tap, when
  // these arguments are gone.
  _maleFemaleCharNo = charNo;
  scrLvl = callLoseScr;
  AdHelper::getInterstitialCount(_freqUrl);
  _levelLoseScreen = Platform::current().create("LevelLoseScreen");
  auto& screen = *_levelLoseScreen;
  SoundManager::callBack().removeAllSounds();
  SoundManager::callBack().playSound("bg_snd", true);
  addChild(_levelLoseScreen);
  AndroidStates = "LOSE_SCR";
  showYOYO(*screen.childAs<platform::Clip>("stickerLoader"));
  AdHelper::checkInterstitial();
  wireTap(_levelLoseScreen, "stickerLoader", &GameCore::onYoYoClicked);
  // The text is shown whole: a lost level carries no "__" suffix to split off and writes nothing
  // to the win list.
  setText(screen, "lose_text", lText);
  showSexButton(screen);
  screen.child("pop_up2")->setVisible(false);
  wireEndScreen(_levelLoseScreen, {"flirt_girls_btn", "flirt_boys_btn", "btn_anotherDate", "btn_tryAgain"},
                &GameCore::levelLoseListener);
  wireEndPanels(_levelLoseScreen, &GameCore::levelLoseListener);
}

void GameCore::wireEndScreen(const std::shared_ptr<platform::Clip>& screen,
                             std::initializer_list<const char*> paths,
                             void (GameCore::*handler)(const std::string&)) {
  // The screens belong to this controller, so their buttons' listeners may hold `this`.
  for (const char* path : paths) {
    auto button = screen->child(path);
    // The handler receives the button's own instance name, not the path: "pop_up1/btn_share"
    // arrives as "btn_share", which is what endPanelTap compares. The lambda captures the name and
    // not the button pointer, so a button's listener doesn't keep the button itself alive.
    button->addListener(platform::Event::TAP,
                        [this, handler, name = button->name()](platform::Event&) { (this->*handler)(name); });
  }
}

void GameCore::wireEndPanels(const std::shared_ptr<platform::Clip>& screen,
                             void (GameCore::*handler)(const std::string&)) {
  wireEndScreen(screen,
                {"pop_up1/btn_share", "pop_up1/btn_moreGames", "pop_up1/btn_rateUs", "pop_up1/ach_btn",
                 "pop_up2/fb_share", "pop_up2/twitter_share", "pop_up2/mail_share", "pop_up2/close_btn"},
                handler);
  // onFeedBack takes no name, so this button is wired through wireTap and never reaches the
  // screen's handler.
  wireTap(screen, "pop_up1/btn_feed", &GameCore::onFeedBack);
}

void GameCore::showSexButton(platform::Clip& screen) {
  // Only the switch to the other sex is offered.
  const bool girlsOnOffer = GameObj::_gender == GameObj::_female;
  // The two buttons get opposite values, so exactly one shows: with _gender at _female it is
  // flirt_boys_btn, with any other value flirt_girls_btn.
  screen.child("flirt_girls_btn")->setVisible(!girlsOnOffer);
  screen.child("flirt_boys_btn")->setVisible(girlsOnOffer);
}

void GameCore::levelWinScreenHandler(const std::string& name) {
  if (name == "flirt_girls_btn" || name == "flirt_boys_btn") {
    logFromLevelEnd(name == "flirt_girls_btn" ? "Flirt with Girl - Choose A Date Screen"
                                              : "Flirt with Boy - Choose A Date Screen");
    // FlirtSelection sends no event of its own for the tap, so the event has to be logged before
    // this call.
    FlirtSelection();
  } else if (name == "anotherDate_btn") {
    logFromLevelEnd("Pick Another Date");
    anotherDateEvent();
  } else if (name == "dateNow_btn") {
    // The win screen goes before the selection starts the level. Without a selection the tap still
    // clears the screen and shows the banner.
    removeLevelWinScr();
    if (_charSel) _charSel->onTryAgainDate();
  } else if (name == "chatNow_btn") {
    removeLevelWinScr();
    if (_charSel) _charSel->onTryAgainChat();
  } else if (_levelWinScreen) {
    endPanelTap(*_levelWinScreen, name);
  }
}

void GameCore::gameWinScreenHandler(const std::string& name) {
  if (name == "flirt_girls_btn" || name == "flirt_boys_btn") {
    logFromLevelEnd(name == "flirt_girls_btn" ? "Flirt with Girls - Choose A Date Screen"
                                              : "Flirt with Boy - Choose A Date Screen");
    FlirtSelection();
  } else if (name == "anotherDate_btn") {
    logFromLevelEnd("Pick Another Date");
    anotherDateEvent();
  } else if (_gameWinScreen) {
    endPanelTap(*_gameWinScreen, name);
  }
}

void GameCore::levelLoseListener(const std::string& name) {
  if (name == "flirt_girls_btn" || name == "flirt_boys_btn") {
    logFromLevelEnd(name == "flirt_girls_btn" ? "Flirt with Girls - Choose A Date Screen"
                                              : "Flirt with Boys - Choose A Date Screen");
    FlirtSelection();
  } else if (name == "btn_anotherDate") {
    logFromLevelEnd("Pick Another Date");
    anotherDateEvent();
  } else if (name == "btn_tryAgain") {
    tryAgainLevel();
  } else if (_levelLoseScreen) {
    endPanelTap(*_levelLoseScreen, name);
  }
}

// Shared by the three handlers for names they don't handle themselves. The screen is passed in
// because each kind has its own pair of panels.
void GameCore::endPanelTap(platform::Clip& screen, const std::string& name) {
  auto& links = *screen.child("pop_up1");
  auto& share = *screen.child("pop_up2");
  if (name == "btn_share") {
    logEvent("Share");
    // Share and close swap the two panels, so one is visible at a time. This relies on each screen
    // being built with pop_up2 hidden.
    links.setVisible(false);
    share.setVisible(true);
  } else if (name == "close_btn") {
    share.setVisible(false);
    links.setVisible(true);
  } else if (name == "btn_moreGames") {
    moreGamesLink();
  } else if (name == "btn_rateUs") {
    rateUsLink();
  } else if (name == "fb_share") {
    fShareLink();
  } else if (name == "twitter_share") {
    twitterShareLink();
  } else if (name == "mail_share") {
    mailShareLink();
  } else if (name == "ach_btn") {
    onAchivements();
  }
}

void GameCore::showYOYO(platform::Clip& clip) {
  // Emptying comes first, so that both early returns below leave the clip without a picture.
  clip.removeChildren();
  if (!netConnectionAvailable) return;
  AdHelper::getInterstitialCount(_freqUrl);
  // Only a picture already loaded shows; one that arrives later never changes a built screen.
  const platform::PictureLoader* loader = AdHelper::getPromoImage();
  if (!loader || loader->loading() || !loader->hasPicture()) return;
  // The clip gets a PixelImage object of its own, held by shared pointer, so the screen doesn't
  // hold on to the loader.
  auto pixels = std::make_shared<const platform::PixelImage>(loader->picture());
  clip.addChild(std::make_shared<platform::Picture>(std::move(pixels), true));
}

void GameCore::removeLevelWinScr() {
  // Detaching has to come before the reset, which gives up the pointer needed to reach the screen.
  removeFromDisplay(_levelWinScreen);
  _levelWinScreen.reset();
  showAdBanner();
}

void GameCore::tryAgainLevel() {
  removeFromDisplay(_levelLoseScreen);
  _levelLoseScreen.reset();
  // Used only as the event's parameter: _gender at _male and character "7" give "Boy 7". The
  // replay itself doesn't receive the number; it is left to the current selection.
  const std::string who = (GameObj::_gender == GameObj::_male ? "Boy " : "Girl ") + _maleFemaleCharNo;
  // The lose screen is already gone here, so a level outside 1 to 3 starts nothing and logs
  // nothing. For 1 to 3 the event is logged even when there is no selection to replay the level.
  switch (scrLvl) {
    case 1:
      logEvent("Try Again - Meet", {{"Properties", who}});
      if (_charSel) _charSel->onTryAgainMeet();
      break;
    case 2:
      logEvent("Try Again - Chat", {{"Properties", who}});
      if (_charSel) _charSel->onTryAgainChat();
      break;
    case 3:
      logEvent("Try Again - Date", {{"Properties", who}});
      if (_charSel) _charSel->onTryAgainDate();
      break;
    default:
      break;
  }
}

void GameCore::anotherDateEvent() {
  // The one rebuild: the old selection's teardown, then this controller's, then a new one on
  // top. No interstitial check here: the end screen made one when it opened.
  addCharacterSelection();
}

// Can run at any time, as null screens are skipped and only detaching takes place. The members
// keep their pointers, so a detached screen lives on until its member is reset or given a new one.
void GameCore::dispose() {
  removeFromDisplay(_levelLoseScreen);
  removeFromDisplay(_levelWinScreen);
  removeFromDisplay(_gameWinScreen);
  removeFromDisplay(_pauseMenu);
  // Called for its side effect, with the result ignored: it removes children from the end until
  // only the first is left, so a background with four children keeps child 0. It does nothing
  // before the background exists.
  ingameBg();
}

}  // namespace coravelle

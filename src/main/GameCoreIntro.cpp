// The intro screen and the name-and-sex screen, with the first save.
#include "GameObj.hpp"
#include "achievement/AchievementManager.hpp"
#include "assets/SoundManager.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "main/SoundButton.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/services/AnalyticsService.hpp"

namespace coravelle {

namespace {

void logEvent(const char* name) {
  Platform::current().analytics->logEvent(name);
}

// The path must name a clip that exists in the screen, since the found pointer is dereferenced
// straight away.
platform::Clip& clipAt(const std::shared_ptr<platform::Clip>& screen, const char* path) {
  return *screen->childAs<platform::Clip>(path);
}

}  // namespace

void GameCore::addIntroScreen() {
  _introScreen = Platform::current().create("IntroScreen");
  auto& sign = clipAt(_introScreen, "sign_btn");
  // Sign-in may already have succeeded when the intro is shown, for instance after the back key
  // has led here from a later screen; the button then has nothing to offer.
  if (AchievementManager::_achInitSuccess) sign.setVisible(false);
  sign.gotoAndStop(1);
  soundButton::show(clipAt(_introScreen, "sound_btn"));

  // The back key can open the intro from a level's screens, so whatever still sounds is cleared
  // before the background sound starts.
  SoundManager::callBack().removeAllSounds();
  SoundManager::callBack().playSound("bg_snd", true);

  addChild(_introScreen);  // over whatever lay there before
  wireTap(_introScreen, "playBtn", &GameCore::onPlayClicked);
  wireTap(_introScreen, "sign_btn", &GameCore::onSignIntro);
  wireTap(_introScreen, "sound_btn", &GameCore::onSoundIntro);
  // An empty state matches no branch of handleKeys, so the back key on the intro brings up the
  // quit question.
  AndroidStates = "";
}

void GameCore::createAssets() {
  addPauseBtn();
}

void GameCore::onSoundIntro() {
  if (!_introScreen) return;
  soundButton::toggle(clipAt(_introScreen, "sound_btn"));
}

void GameCore::onSignIntro() {
  if (netConnectionAvailable)
    AchievementManager::getInstance().signIn();
  else
    showNetConnectionAlert();
}

void GameCore::onSignIntroSuccess() {
  // Success can arrive after play has been tapped and the intro dropped, so both the pointer and
  // its place on the stage are checked.
  if (_introScreen && _introScreen->stage()) _introScreen->child("sign_btn")->setVisible(false);
}

void GameCore::onPlayClicked() {
  logEvent("Start Game");
  _ingameBg = Platform::current().create("IngameBg");
  if (pushNotificationUI) pushNotificationUI->gotoAndStop("hide");
  if (_introScreen) removeChild(_introScreen);
  _introScreen.reset();

  // firstSave sets this flag and chooseSex does not, so a player who chose a sex but never entered
  // a name is asked again.
  if (sharedObjectData->data().get("alreadyPlayed").truthy()) {
    GameObj::_gender = sharedObjectData->data().get("gender").toInt();
    addCharacterSelection();  // tears down one still lying beneath the intro
    return;
  }
  buildGenderSelect();
  AndroidStates = "GENDER_SCR";
}

void GameCore::buildGenderSelect() {
  _genderSelectScreen = Platform::current().create("GenderSelect");
  // The screen goes in before the focus is set below, because a text field has a stage only once
  // its screen is on it.
  addChild(_genderSelectScreen);
  _genderSelectScreen->child("pleaseName_mc")->setVisible(false);
  _genderSelectScreen->child("pleaseGender_mc")->setVisible(false);
  auto nameBox = _genderSelectScreen->childAs<platform::TextField>("name_mc/_nameBox");
  nameBox->setRestrict("A-Za-z ");
  if (auto* stage = nameBox->stage()) stage->setFocus(nameBox.get());  // typing goes to the name at once
  clipAt(_genderSelectScreen, "_maleBtn").gotoAndStop(1);
  clipAt(_genderSelectScreen, "_femaleBtn").gotoAndStop(1);
  wireTap(_genderSelectScreen, "_maleBtn", &GameCore::onMaleClick);
  wireTap(_genderSelectScreen, "_femaleBtn", &GameCore::onFemaleClick);
  wireTap(_genderSelectScreen, "_startDatingBtn", &GameCore::onProceedClick);
}

void GameCore::onMaleClick() {
  chooseSex(GameObj::_male);
}

void GameCore::onFemaleClick() {
  chooseSex(GameObj::_female);
}

// The value is the sex of the dates on offer, not the player's: _male is logged as flirting with
// boys.
void GameCore::chooseSex(int gender) {
  // Each tap saves the choice at once, whether or not a first save follows.
  const bool boys = gender == GameObj::_male;
  // Frame 2 marks the chosen button and frame 1 the other: a tap on _maleBtn gives 2 and 1, a tap
  // on _femaleBtn 1 and 2.
  clipAt(_genderSelectScreen, "_maleBtn").gotoAndStop(boys ? 2 : 1);
  clipAt(_genderSelectScreen, "_femaleBtn").gotoAndStop(boys ? 1 : 2);
  GameObj::_gender = gender;
  sharedObjectData->data().set("gender", gender);
  sharedObjectData->flush();
}

void GameCore::onProceedClick() {
  if (!_genderSelectScreen) return;
  const std::string name = _genderSelectScreen->childAs<platform::TextField>("name_mc/_nameBox")->text();
  const bool sexChosen = GameObj::_gender == GameObj::_male || GameObj::_gender == GameObj::_female;
  auto& pleaseName = *_genderSelectScreen->child("pleaseName_mc");
  auto& pleaseGender = *_genderSelectScreen->child("pleaseGender_mc");
  // One hint is asked for at a time, the name first. With neither given, the name hint shows; once
  // a name is in, the next tap hides it and shows the sex hint; with both given, firstSave runs.
  if (name.empty() && sexChosen) {
    pleaseGender.setVisible(false);
    pleaseName.setVisible(true);
  } else if (name.empty()) {
    pleaseName.setVisible(true);
  } else if (!sexChosen) {
    pleaseName.setVisible(false);
    pleaseGender.setVisible(true);
  } else {
    firstSave(name);
  }
}

void GameCore::firstSave(const std::string& name) {
  logEvent(GameObj::_gender == GameObj::_male ? "Flirt with Boys" : "Flirt with Girls");
  _playerName = name;
  platform::Value data = sharedObjectData->data();
  data.set("playerName", name);
  data.set("alreadyPlayed", true);
  data.set("previouslyViewed", true);
  initSharedObjectData();
  sharedObjectData->flush();
  addCharacterSelection();  // sets "SELECTION_SCR"
  removeChild(_genderSelectScreen);
  _genderSelectScreen.reset();
}

}  // namespace coravelle

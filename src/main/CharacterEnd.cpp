// The second half of a line and the level's end: the rectify step after a wrong reply, the
// line end, the win or lose popup and the outcome handed back to the character.
#include "assets/SoundManager.hpp"
#include "main/Character.hpp"
#include "main/CharacterLayout.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/Event.hpp"
#include "platform/services/AnalyticsService.hpp"

namespace coravelle {

using platform::Clip;
using platform::Event;
using platform::TextField;

namespace {

// The last line of each level: 5 of a meet, 7 of a chat, 10 of a date.
int lastLineOf(int level) {
  return level == 1 ? 5 : level == 2 ? 7 : 10;
}

}  // namespace

void Character::onCharSpeechClick() {
  setExpression(1);
  charWait_.reset();
  putCharBubbleAway();
  if (_right)
    updateLevelStatus();
  else
    setupFalseAnswer();
}

void Character::setupFalseAnswer() {
  const std::string texts[2] = {withName(lineField("rectResponse1")), withName(lineField("rectResponse2"))};
  std::shared_ptr<TextField> fields[2];
  for (int b = 0; b < 2; ++b) {
    fields[b] = _playerRectfSB->findAs<TextField>("_speechBtn" + std::to_string(b + 1) + "/_text");
    if (!fields[b]) continue;
    fields[b]->setHtmlText(texts[b]);
    fields[b]->setY(rectifyTextOffset(fields[b]->height()));
  }
  if (auto second = _playerRectfSB->find("_speechBtn2"))
    second->setVisible(fields[1] && !fields[1]->text().empty());
  if (!fields[0] || fields[0]->text().empty()) {
    updateLevelStatus();
    return;
  }
  _bckGrnd->addChild(_playerRectfSB);
  for (int b = 0; b < 2; ++b)
    if (auto button = _playerRectfSB->find("_speechBtn" + std::to_string(b + 1)))
      rectWaits_[b] = {button, Event::TAP, [this](Event&) { onRectfSBClicked(); }};
}

void Character::onRectfSBClicked() {
  for (auto& wait : rectWaits_) wait.reset();
  _playerRectfSB->removeFromParent();
  setCharText(withName(lineField("charRectResponse")));
  // An empty answer ends the line at once, as if it had been tapped.
  showCharBubble(&Character::onCharRectClick);
}

void Character::onCharRectClick() {
  charWait_.reset();
  putCharBubbleAway();
  updateLevelStatus();
}

void Character::updateLevelStatus() {
  const int lastLine = lastLineOf(_traceLevel);
  const std::string& winText = Levels
                                   ? Levels->field(_charGender, _charNumber, _traceLevel, lastLine, "wintext")
                                   : lineField("wintext");
  fText = winText + "__" + std::to_string(_traceLevel);
  _loseText = Levels ? Levels->field(_charGender, _charNumber, _traceLevel, lastLine, "losetext") : "";

  if (!endsLevel(lineField("end"))) {
    ++_traceQno;
    setupGameplay();
    return;
  }
  Platform::current().analytics->logEvent("Level End Screen");
  if (_score >= _target) {
    const std::string& lineWinText = lineField("wintext");
    if (!lineWinText.empty()) {
      _charSpeechBubble->removeFromParent();
      startPopup(true);
    } else {
      // A last line without a win text pauses on the empty bubble until it is tapped.
      setCharText(lineWinText);
      _bckGrnd->addChild(_charSpeechBubble);
      std::shared_ptr<platform::EventSource> target = _charSpeechBubble->find("_nxtBtn");
      if (!target) target = _charSpeechBubble;
      charWait_ = {target, Event::TAP, [this](Event&) { onCharWinClick(); }};
    }
  } else {
    startPopup(false);
  }
}

void Character::onCharWinClick() {
  charWait_.reset();
  _charSpeechBubble->removeFromParent();
  startPopup(true);
}

void Character::startPopup(bool won) {
  _popUp = Platform::current().create(won ? "Winpopup" : "LosePopup");
  _popUp->setName("_popUp");
  setPauseTaps(false);
  _bckGrnd->addChild(_popUp);
  _popUp->setLooping(false);
  _popUp->gotoAndPlay(1);
  popupWatch_ = {_popUp, Event::ENTER_FRAME, [this](Event&) { onPopPlay(); }};
  // Leaving the level while the popup plays takes the popup off the stage with the level.
  popupLeft_ = {_popUp, Event::REMOVED_FROM_STAGE, [this](Event&) { abandonPopup(); }};
}

void Character::abandonPopup() {
  popupWatch_.reset();
  popupLeft_.reset();
  // The popup left with the level background; nothing of the level is kept.
  if (_popUp) _popUp->stop();
  _popUp.reset();
  setPauseTaps(true);
}

void Character::onPopPlay() {
  if (!_popUp) return;
  if (!_bckGrnd || _bckGrnd->parent() != _parent.get()) {
    abandonPopup();
    return;
  }
  if (_popUp->currentFrame() < _popUp->totalFrames()) return;

  SoundManager::callBack().removeAllSounds();
  popupWatch_.reset();
  popupLeft_.reset();
  _popUp->stop();
  _popUp->removeFromParent();
  _popUp.reset();
  _traceQno = 1;

  auto takeLevelAway = [this] {
    if (_bckGrnd) _bckGrnd->removeFromParent();
    _bckGrnd.reset();
  };
  if (_score < _target && _traceLevel == 3) {
    _gameloose = true;
    SoundManager::callBack().removeAllSounds();
    takeLevelAway();
    setPauseTaps(true);
  } else if (_score >= _target) {
    ++_traceLevel;
    _traceQno = 1;
    if (_traceLevel == 2 && _class) _class->_canChat = true;
    if (_traceLevel == 3 && _class) _class->_canDate = true;
    if (_traceLevel == 4) _gameWin = true;
    takeLevelAway();
  } else {
    takeLevelAway();
  }
  if (_class) _class->updateStatus();
}

}  // namespace coravelle

// The line flow of a level: the character's opening, the four replies, and the character's
// answer to the one the player taps.
#include "main/Character.hpp"
#include "main/CharacterLayout.hpp"
#include "main/GameCore.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/Event.hpp"
#include "platform/text/SimpleHtml.hpp"

namespace coravelle {

using platform::Clip;
using platform::Event;
using platform::TextField;

// Starts the line numbered _traceQno; updateLevelStatus comes back here after raising that number.
// The check up front lets the steps below use the background, bubbles and hearts without testing
// them again.
void Character::setupGameplay() {
  if (!_bckGrnd || !_charSpeechBubble || !_playerSpeechBubble || !_playerRectfSB || !_lifeTracker) return;
  if (!lineField("question").empty())
    setupCharQuestion();
  else
    setupPlayerOptions();
}

void Character::setupCharQuestion() {
  setCharText(withName(lineField("question")));
  showCharBubble(&Character::onCharQuestionClicked);
}

void Character::onCharQuestionClicked() {
  charWait_.reset();
  putCharBubbleAway();
  setupPlayerOptions();
}

void Character::setupPlayerOptions() {
  _bckGrnd->addChild(_playerSpeechBubble);
  // The texts must be assigned before labelButtons, which reads them through pointers.
  assignStringValues();
  labelButtons();
  for (int b = 0; b < 4; ++b) {
    auto button = _playerSpeechBubble->find("_speechBtn" + std::to_string(b + 1));
    if (!button) continue;
    replyWaits_[b] = {button, Event::TAP, [this, b](Event&) { onBtnClick(b + 1); }};
  }
}

void Character::assignStringValues() {
  _correctAnswer = withName(lineField("correctAnswer"));
  _option1 = withName(lineField("option1"));
  _option2 = withName(lineField("option2"));
  _option3 = withName(lineField("option3"));
}

void Character::labelButtons() {
  const int layout = randomRange(1, 4);
  // The order matches the reply numbers in kReplyLayouts. Layout 2 is {3, 2, 1, 0}, so button 1
  // shows _option3 and button 4 the correct answer.
  const std::string* replies[4] = {&_correctAnswer, &_option1, &_option2, &_option3};
  for (int b = 0; b < 4; ++b) {
    auto field = _playerSpeechBubble->findAs<TextField>("_speechBtn" + std::to_string(b + 1) + "/_text");
    if (!field) continue;
    field->setHtmlText(*replies[kReplyLayouts[layout - 1][b]]);
    // The offset depends on the height, so it is read after the new text is set.
    field->setY(replyTextOffset(b + 1, field->height()));
  }
}

void Character::onBtnClick(int button) {
  // All four waits end first, so one line cannot be answered, and scored, twice.
  for (auto& wait : replyWaits_) wait.reset();
  _playerSpeechBubble->removeFromParent();
  auto field = _playerSpeechBubble->findAs<TextField>("_speechBtn" + std::to_string(button) + "/_text");
  // The shown texts are compared, so a right reply whose HTML reads otherwise than it shows
  // (an entity, say) still counts as right.
  const bool right = field && field->text() == platform::plainText(platform::parseSimpleHtml(_correctAnswer));
  if (right) {
    setCharText(withName(lineField("charCResponse")));
    _right = true;
    ++_score;
    setHeart(2);
    setExpression(2);
  } else {
    _right = false;
    setHeart(3);
    setCharText(withName(lineField("charWResponse")));
    setExpression(3);
  }
  // This comes last because an empty response runs onCharSpeechClick at once, and that reads
  // _right and changes the expression.
  showCharBubble(&Character::onCharSpeechClick);
}

// ---- The character bubble ----

void Character::setCharText(const std::string& text) {
  auto field = _charSpeechBubble->findAs<TextField>("_text");
  auto background = _charSpeechBubble->find("speech_bg");
  if (!field) return;
  field->setHtmlText(text);
  // A background at y 10 with height 100 and a text 40 high give 10 + 50 - 20 = 40.
  if (background) field->setY(background->y() + background->height() / 2 - field->height() / 2);
}

// The handler may run before this returns and may already have moved on to the next line, so
// callers make this their final step.
void Character::showCharBubble(void (Character::*handler)()) {
  auto field = _charSpeechBubble->findAs<TextField>("_text");
  if (!field || field->text().empty()) {
    // Nothing to read: the line goes on as if the bubble had been tapped.
    (this->*handler)();
    return;
  }
  _bckGrnd->addChild(_charSpeechBubble);  // on top, also when it is there already
  std::shared_ptr<platform::EventSource> target = _charSpeechBubble->find("_nxtBtn");
  // Without a _nxtBtn the whole bubble takes the tap.
  if (!target) target = _charSpeechBubble;
  charWait_ = {target, Event::TAP, [this, handler](Event&) { (this->*handler)(); }};
}

void Character::putCharBubbleAway() {
  if (isChat()) return;
  _charSpeechBubble->removeFromParent();
}

std::shared_ptr<Clip> Character::expression() const {
  // A picture that is not on the current background, such as one left from an earlier level,
  // counts as no expression.
  if (!_charConvImg || !_bckGrnd || _charConvImg->parent() != _bckGrnd.get()) return nullptr;
  auto mc = _charConvImg->findAs<Clip>("mc");
  if (!mc || mc->totalFrames() <= 1) return nullptr;
  return mc;
}

void Character::setExpression(int frame) {
  // The frame is capped: asking for 3 on a two-frame clip shows frame 2.
  if (auto mc = expression()) mc->gotoAndStop(std::min(frame, mc->totalFrames()));
}

// The heart is picked by line number, so this must run before updateLevelStatus raises _traceQno.
void Character::setHeart(int frame) {
  if (auto heart = _lifeTracker->findAs<Clip>("_heart" + std::to_string(_traceQno)))
    heart->gotoAndStop(frame);
}

}  // namespace coravelle

#pragma once

#include <memory>
#include <string>

#include "platform/display/Clip.hpp"
#include "platform/events/ScopedListener.hpp"

namespace coravelle {

class DialogueContent;

// The conversation engine and the base of the sixteen date characters. A character plays one
// level at a time on the level background its subclass provides: the character's lines, four
// replies in one of four layouts, hearts, the rectify step, the score against the target and
// the end popup, then calls back updateStatus of the character given to setupLevel.
//
// What a subclass does, in order: set _parent in its constructor; before each level set
// _charGender, _charNumber, _traceLevel and _bckGrnd (already a child of _parent), call
// setCharConvImg (meet, date) or set _charIconNo (chat); call setupLevel(this); set _target
// before the level's last line is done; receive updateStatus once per level end.
class Character : public platform::Clip {
 public:
  // The container in which every screen of the current character lies: its selection screen.
  static std::shared_ptr<platform::Clip> _parent;

  Character();
  ~Character() override;

  // A whole number from minNum to maxNum, each with equal chance.
  int randomRange(int minNum, int maxNum);

  // ---- Overridden by the characters ----
  virtual void updateStatus() {}
  virtual void onTryAgainMeet() {}
  virtual void onTryAgainChat() {}
  virtual void onTryAgainDate() {}
  // Every character defines these two; the selection passes the shell's requests on to them.
  virtual void replayDescr() {}
  virtual void replayGame() {}

  // ---- Results left for updateStatus ----
  std::string _loseText;
  std::string fText;

  // ---- Fields the subclasses and the engine share ----
  std::shared_ptr<platform::Clip> _charImg;      // the description screen
  std::shared_ptr<platform::Clip> _bckGrnd;      // the level background
  std::shared_ptr<platform::Clip> _charConvImg;  // the conversation picture, once placed
  bool _canDate = false;
  bool _canChat = false;
  std::shared_ptr<platform::Clip> _instr;  // the instruction screen while shown
  int _traceQno = 1;
  int _traceLevel = 1;  // 1 meet, 2 chat, 3 date; 4 once the date is won
  int _target = 0;
  int _score = 0;
  std::string _charGender;  // "male" or "female"
  std::string _charNumber;  // "1" to "10"
  int _charIconNo = 1;      // the chat window's icon frame
  bool _gameWin = false;
  bool _gameloose = false;
  bool _charStats[3] = {true, false, false};  // unlocked levels: meet, chat, date

  // Back to a fresh launch, for the test harness.
  static void reset();

 protected:
  // Starts a level; nothing happens without a level background.
  void setupLevel(Character* cls);
  // Puts the conversation picture, at this frame, onto the level background.
  void setCharConvImg(int frameNo);

  // The dialogue document, this character's own copy.
  std::shared_ptr<const DialogueContent> Levels;

  // The line flow (CharacterLine.cpp).
  void setupGameplay();

 private:
  // ---- The line flow (CharacterLine.cpp) ----
  void setupCharQuestion();
  void onCharQuestionClicked();
  void setupPlayerOptions();
  void assignStringValues();
  void labelButtons();
  void onBtnClick(int button);

  // ---- Rectify step, line end and end popup (CharacterEnd.cpp) ----
  void onCharSpeechClick();
  void setupFalseAnswer();
  void onRectfSBClicked();
  void onCharRectClick();
  void updateLevelStatus();
  void onCharWinClick();
  void startPopup(bool won);
  void onPopPlay();
  void abandonPopup();

  // ---- Helpers ----
  // One field of the current line.
  const std::string& lineField(const char* name) const;
  // The text with every name placeholder replaced by the player's name.
  static std::string withName(const std::string& text);
  bool isChat() const { return _traceLevel == 2; }
  // Sets the character bubble's text, centred on its background.
  void setCharText(const std::string& text);
  // Puts the character bubble on top of the level background and awaits a tap on it.
  void showCharBubble(void (Character::*handler)());
  // Takes the character bubble off, except the chat window in a chat.
  void putCharBubbleAway();
  // The expression child of the conversation picture when it is on the level and can change.
  std::shared_ptr<platform::Clip> expression() const;
  void setExpression(int frame);
  void setHeart(int frame);
  static void setPauseTaps(bool on);
  void endWaits();

  std::string _correctAnswer;
  std::string _option1;
  std::string _option2;
  std::string _option3;
  std::shared_ptr<platform::Clip> _charSpeechBubble;
  std::shared_ptr<platform::Clip> _playerSpeechBubble;
  std::shared_ptr<platform::Clip> _playerRectfSB;
  std::shared_ptr<platform::Clip> _lifeTracker;
  std::shared_ptr<platform::Clip> _popUp;
  Character* _class = nullptr;
  bool _right = false;
  // The waits: one on the character bubble, four on the replies, two on the rectify replies,
  // and the end popup's frame watch with its guard against the level being left.
  platform::ScopedListener charWait_;
  platform::ScopedListener replyWaits_[4];
  platform::ScopedListener rectWaits_[2];
  platform::ScopedListener popupWatch_;
  platform::ScopedListener popupLeft_;
};

}  // namespace coravelle

/*
 * Carries one date character from its description screen through its levels and back. The
 * constructor reads the saved unlocks and opens the buttons they allow; starting a level sets
 * _traceLevel (1 meet, 3 date) and _target, lays the background and hands over to setupLevel. At a
 * level's end updateStatus compares _score with _target, saves what was won, reports the result
 * and asks GameCore for the end screen. The screen state, pause button and instruction screen are
 * shared through GameCore's statics.
 */
#include "main/DateCharacter.hpp"

#include "GameObj.hpp"
#include "main/CharacterSelection.hpp"
#include "main/GameCore.hpp"
#include "main/GameEvent.hpp"
#include "main/Platform.hpp"
#include "main/SavedState.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/Event.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/store/LocalStore.hpp"

namespace coravelle {

namespace {

void logEvent(const std::string& name) {
  Platform::current().analytics->logEvent(name);
}

platform::Clip& button(const std::shared_ptr<platform::Clip>& screen, const char* name) {
  return *screen->childAs<platform::Clip>(name);
}

const char* levelName(int level) {
  switch (level) {
    case 1:
      return "Meet";
    case 2:
      return "Chat";
    default:
      return "Date";
  }
}

}  // namespace

DateCharacter::DateCharacter(CharacterSelection& selection, const CharacterFacts& facts) : facts_(facts) {
  logEvent(std::string("Start ") + facts_.eventName);
  GameCore::introScr = true;
  GameCore::AndroidStates = "DESCRIPTION_SCR";

  // Absent or null leaves only the meet unlocked; a value of another shape keeps what it can.
  const platform::Value data = GameCore::sharedObjectData->data();
  if (const auto stored = data.find(facts_.statsKey()); stored && !stored->isNull()) {
    if (!savedState::readBools(*stored, _charStats, 3))
      platform::log::warn("main store: '" + facts_.statsKey() +
                          "' was not a list of 3 true/false values; kept what could be read");
  }

  // The selection has to be owned by a shared pointer by now, so a character cannot be made inside
  // the selection's constructor.
  _parent = std::dynamic_pointer_cast<platform::Clip>(selection.sharedFromThis());

  _charImg = Platform::current().create("CharacterDescription");
  _charImg->gotoAndStop(facts_.imageNo);
  backTap_ = {_charImg->child("_backBtn"), platform::Event::TAP,
              [this](platform::Event&) { backBtnClick(); }};

  auto& meet = button(_charImg, "_meetBtn");
  meet.gotoAndStop(1);
  meet.setButtonMode(true);
  meetTap_ = {_charImg->child("_meetBtn"), platform::Event::TAP, [this](platform::Event&) { onMeetClick(); }};

  // Frame 2 is the locked look, frame 1 the open one. ChatCharacter's constructor runs after this
  // one and shows the chat button again.
  button(_charImg, "_dateBtn").gotoAndStop(2);
  button(_charImg, "_chatBtn").setVisible(false);
  if (_charStats[2]) enableButton("_dateBtn", dateTap_, [this] { onDateClick(); });

  _parent->addChild(_charImg);
}

DateCharacter::~DateCharacter() = default;

// A null _charImg means that replayDescr has taken the description screen down. The tap handle
// tells whether the button is wired already, as unlockLevels may come here again after a later
// level.
void DateCharacter::enableButton(const char* name, platform::ScopedListener& tap,
                                 std::function<void()> start) {
  if (!_charImg) return;
  auto& level = button(_charImg, name);
  level.setButtonMode(true);
  level.gotoAndStop(1);
  if (tap.active()) return;  // already enabled: the same handler is not added twice
  tap = {_charImg->child(name), platform::Event::TAP,
         [start = std::move(start)](platform::Event&) { start(); }};
}

void DateCharacter::backBtnClick() {
  backTap_.reset();  // the button answers one tap
  // Comes last, so no member is touched after the GAME_BACK listeners have run.
  dispatch(std::string(GameEvent::GAME_BACK));
}

// A retry comes this way too: it shows the instruction screen again but sends no second Meet
// event, as introScr is clear by then. The level itself starts at the tap on that screen.
void DateCharacter::onMeetClick() {
  if (GameCore::introScr) {
    logEvent(std::string("Meet ") + facts_.eventName);
    GameCore::introScr = false;
  }
  GameCore::AndroidStates = "GAME_SCR";
  _charGender = facts_.sex;
  _charNumber = facts_.number;

  _instr = GameCore::_instScreen;
  _parent->addChild(_instr);
  _instr->gotoAndStop(facts_.imageNo);
  const char* title = facts_.female() ? "King" : "Queen";
  _instr->childAs<platform::TextField>("_welcomeTxt")
      ->setText("Hello " + GameCore::_playerName + ", Are you ready to be the " + title + " of Flirting?");
  _instr->setButtonMode(true);
  // The instruction screen may still be up from an earlier tap; a second listener would start the
  // level twice.
  if (!instrTap_.active())
    instrTap_ = {_instr, platform::Event::TAP, [this](platform::Event&) { onInstrClick(); }};
}

void DateCharacter::onTryAgainMeet() {
  onMeetClick();
}

void DateCharacter::onInstrClick() {
  instrTap_.reset();
  if (_instr && _instr->parent() == _parent.get()) _parent->removeChild(_instr);
  _instr.reset();

  auto bg = GameCore::ingameBg();
  if (!bg) return;  // only a tap of Play makes one, and every level comes after one
  layBackground(bg, facts_.meetBgFrame);
  _traceLevel = 1;
  // The score from which updateStatus counts the level as won: 1 is a loss here, 2 a win.
  _target = 2;
  setCharConvImg(facts_.imageNo);
  setupLevel(this);
  showPauseButton(facts_.meetBgFrame);
}

void DateCharacter::reportDateSource() {
  reportStartSource("Date ", GameCore::meetScr, "Meet Win Screen");
}

// A retry of the date takes this path too. reportDateSource is virtual, so a chat character names
// its chat win as the source where this class names the meet.
void DateCharacter::onDateClick() {
  reportDateSource();
  GameCore::AndroidStates = "GAME_SCR";
  _charGender = facts_.sex;
  _charNumber = facts_.number;
  _traceLevel = 3;
  _target = 8;
  auto bg = GameCore::ingameBg();
  if (!bg) return;
  layBackground(bg, facts_.dateBgFrame);
  setCharConvImg(facts_.imageNo);
  setupLevel(this);
  showPauseButton(facts_.dateBgFrame);
}

void DateCharacter::onTryAgainDate() {
  onDateClick();
}

void DateCharacter::layBackground(const std::shared_ptr<platform::Clip>& bg, int frame) {
  _bckGrnd = bg;
  _bckGrnd->stop();
  _parent->addChild(_bckGrnd);
  _bckGrnd->gotoAndStop(frame);
  // The scene is the background's own clip: stripping the background keeps it.
  if (auto scene = _bckGrnd->findAs<platform::Clip>("scene")) scene->gotoAndStop(frame);
}

void DateCharacter::showPauseButton(int frame) {
  if (GameCore::_pauseBtn) GameCore::_pauseBtn->setVisible(true);
  GameCore::pauseBgScr = frame;
}

// With both flags clear nothing is sent. introScr goes first, and when it is set wonFlag is left
// as it was. `level` ends in a space because the name is appended directly.
void DateCharacter::reportStartSource(const char* level, bool& wonFlag, const char* wonSource) {
  const std::string name = std::string(level) + facts_.eventName;
  const auto logSourced = [&name](const char* source) {
    Platform::current().analytics->logEvent(name, {{"Source", source}});
  };
  if (GameCore::introScr) {
    logSourced("Character Intro Screen");
    GameCore::introScr = false;
  } else if (wonFlag) {
    logSourced(wonSource);
    wonFlag = false;
  }
}

void DateCharacter::replayDescr() {
  if (_charImg && _parent && _charImg->parent() == _parent.get()) _parent->removeChild(_charImg);
  _charImg.reset();
  GameCore::AndroidStates = "SELECTION_SCR";
}

// Ends the level but leaves _charImg alone, so the description screen is there to return to. The
// instruction screen and in-game background are shared; only this character's hold on them is
// dropped.
void DateCharacter::replayGame() {
  if (_instr) {
    if (_parent && _instr->parent() == _parent.get()) _parent->removeChild(_instr);
    instrTap_.reset();
    _instr.reset();
  }
  if (_bckGrnd) {
    if (_parent && _bckGrnd->parent() == _parent.get()) _parent->removeChild(_bckGrnd);
    _bckGrnd.reset();
  }
  GameCore::AndroidStates = "DESCRIPTION_SCR";
}

// Writes all three values, the count the constructor asks for, in the order meet, chat, date:
// after a first won meet here the list is true, false, true.
void DateCharacter::saveStats() {
  GameCore::sharedObjectData->data().set(
      facts_.statsKey(), platform::Value::arrayOf({_charStats[0], _charStats[1], _charStats[2]}));
  GameCore::sharedObjectData->flush();
}

// Runs after a loss as well; _canChat and _canDate alone decide. A repeat stores the same list,
// and enableButton adds no second handler.
void DateCharacter::unlockLevels() {
  if (_canChat) _canDate = true;  // no chat: a won meet unlocks the date directly
  if (_canDate) {
    _charStats[2] = true;
    saveStats();
    enableButton("_dateBtn", dateTap_, [this] { onDateClick(); });
  }
}

// Unlocking comes before the end screens, as the level-won screen depends on the flags a chat
// character sets there. _traceLevel is read as raised by one on a win and unchanged on a loss: a
// won meet arrives as 2 and is reported as level 1, a lost meet arrives as 1, a won date as 4.
void DateCharacter::updateStatus() {
  Character::updateStatus();
  unlockLevels();

  auto& store = *GameCore::sharedObjectData;
  platform::Value data = store.data();
  platform::Value wonLevel = savedState::boolArray(data, "wonLevel", 16);
  GameObj::_wonLevel = wonLevel;
  const auto wonIndex = static_cast<std::size_t>(facts_.wonLevelIndex);
  if (_traceLevel == 4) {
    wonLevel.set(wonIndex, true);
    data.set(facts_.statKey(), facts_.wonStat);
    store.flush();
  }

  // Null once the selection is disposed; the result is still saved and reported, only the end
  // screen is left out.
  GameCore* core = CharacterSelection::_parent;
  bool pauseTapsOn = true;
  if (_score < _target) {
    // This mark gives way to wonStat at the end of the method when the date was won before.
    data.set(facts_.statKey(), 2);
    store.flush();
    logEvent(std::string("Lose ") + levelName(_traceLevel) + " " + facts_.eventName);
    if (core) core->addLevelLoseScreen(_traceLevel, _charNumber, _loseText);
    pauseTapsOn = _traceLevel != 3;  // after a lost date the engine has switched them on
  } else if (_traceLevel == 4) {
    logEvent(std::string("Win Date ") + facts_.eventName);
    if (core) core->addGameWinScreen(_charNumber, fText);
  } else {
    const int played = _traceLevel - 1;
    logEvent(std::string("Win ") + levelName(played) + " " + facts_.eventName +
             (played == 1 ? facts_.winMeetTail : ""));
    if (core) core->addLevelWinScreen(_charNumber, fText);
  }
  if (pauseTapsOn && GameCore::_pauseBtn) {
    GameCore::_pauseBtn->setTapEnabled(true);
    GameCore::_pauseBtn->setTapChildren(true);
  }

  // A character whose date was ever won keeps its won mark, in storage from the next flush.
  if (wonLevel.at(wonIndex).truthy()) data.set(facts_.statKey(), facts_.wonStat);
}

}  // namespace coravelle

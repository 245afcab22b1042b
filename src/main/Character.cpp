/*
 * Sets up a level of a character's conversation: its music, speech bubbles, hearts and counters.
 * Texts come from a dialogue document, looked up by gender, number, level and question. setupLevel
 * first clears the waits, popup and sounds left from before, then makes the new clips and ends in
 * setupGameplay. The character picture and the pause button are held by GameCore, so changes to
 * them reach beyond one character.
 */
#include "main/Character.hpp"

#include <filesystem>
#include <map>

#include "assets/SoundManager.hpp"
#include "main/CharacterLayout.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/log/Log.hpp"
#include "platform/random/RandomSource.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/text/SimpleHtml.hpp"

namespace coravelle {

std::shared_ptr<platform::Clip> Character::_parent;

namespace {

// The dialogue document parsed once per file; each character copies it.
std::map<std::string, std::shared_ptr<const DialogueContent>>& parsedDocuments() {
  static std::map<std::string, std::shared_ptr<const DialogueContent>> documents;
  return documents;
}

std::shared_ptr<const DialogueContent> shippedDocument() {
  const std::string path =
      (std::filesystem::path(Platform::current().resourceDir) / DialogueContent::kRelativePath).string();
  auto& documents = parsedDocuments();
  auto found = documents.find(path);
  if (found == documents.end()) {
    std::shared_ptr<const DialogueContent> document;
    try {
      document = std::make_shared<const DialogueContent>(DialogueContent::fromFile(path));
    } catch (const DialogueContentError& error) {
      // Every field then reads as empty; the game goes on instead of ending on the tap.
      platform::log::error(std::string("the dialogue cannot be read: ") + error.what());
      document = std::make_shared<const DialogueContent>(DialogueContent::fromText("<Levels/>", path));
    }
    found = documents.emplace(path, std::move(document)).first;
  }
  return found->second;
}

}  // namespace

Character::Character() {
  Platform::current().analytics->logEvent("Level Start Screen");
  _traceQno = 1;
  _traceLevel = 1;
  _right = false;
  Levels = std::make_shared<const DialogueContent>(*shippedDocument());
}

Character::~Character() {
  // A character that goes while its popup plays leaves the pause button as it found it.
  if (_popUp) setPauseTaps(true);
}

int Character::randomRange(int minNum, int maxNum) {
  return drawInRange(*Platform::current().random, minNum, maxNum);
}

// Needs _bckGrnd; without it nothing changes, not even the counters. _traceLevel picks the level
// and is left as it is, while question and score start over.
void Character::setupLevel(Character* cls) {
  if (!_bckGrnd) return;
  _gameWin = false;
  _gameloose = false;
  endWaits();
  // Must come before playSound, which does nothing for a name still listed and would let other
  // music play on.
  SoundManager::callBack().removeAllSounds();
  static const char* const music[] = {"Meet_snd", "Chat_snd", "Date_snd"};
  // Levels count from 1 and the array from 0, so level 2 plays Chat_snd. Outside 1 to 3 no music
  // starts, yet the last branch below still builds the clips.
  if (_traceLevel >= 1 && _traceLevel <= 3) SoundManager::callBack().playSound(music[_traceLevel - 1], true);
  _class = cls;
  _traceQno = 1;
  _score = 0;

  Platform& platform = Platform::current();
  auto make = [&platform](const char* symbol, const char* name) {
    auto clip = platform.create(symbol);
    clip->setName(name);
    return clip;
  };
  // Reads _lifeTracker when called, so the tracker must be made first. Hearts are found by name,
  // from _heart1 upwards, and a missing one is skipped.
  auto heartsAtOne = [this](int hearts) {
    for (int n = 1; n <= hearts; ++n)
      if (auto heart = _lifeTracker->findAs<platform::Clip>("_heart" + std::to_string(n)))
        heart->gotoAndStop(1);
  };
  // Each branch puts only the life tracker on the background; the bubbles are made but not added
  // here. Level 2 has 7 hearts, level 1 has 5 and the last branch 10.
  if (_traceLevel == 2) {
    _playerSpeechBubble = make("PlayerChatBubble", "_playerSpeechBubble");
    _playerRectfSB = make("PlayerChatRect", "_playerRectfSB");
    _charSpeechBubble = make("CharChatWindow", "_charSpeechBubble");
    if (auto icon = _charSpeechBubble->findAs<platform::Clip>("_charIcon"))
      if (_charIconNo >= 1 && _charIconNo <= icon->totalFrames()) icon->gotoAndStop(_charIconNo);
    _lifeTracker = make("ChatLifeTracker", "_lifeTracker");
    heartsAtOne(7);
    _bckGrnd->addChild(_lifeTracker);
  } else if (_traceLevel == 1) {
    _lifeTracker = make("MeetLifeTracker", "_lifeTracker");
    heartsAtOne(5);
    _bckGrnd->addChild(_lifeTracker);
    _charSpeechBubble = make("CharSpeechBubble", "_charSpeechBubble");
    _playerSpeechBubble = make("SpeechBubbleBg", "_playerSpeechBubble");
    _playerRectfSB = make("PlayerRectfSpeechBubble", "_playerRectfSB");
  } else {
    _charSpeechBubble = make("CharSpeechBubble", "_charSpeechBubble");
    _playerSpeechBubble = make("SpeechBubbleBg", "_playerSpeechBubble");
    _playerRectfSB = make("PlayerRectfSpeechBubble", "_playerRectfSB");
    _lifeTracker = make("DateLifeTracker", "_lifeTracker");
    heartsAtOne(10);
    _bckGrnd->addChild(_lifeTracker);
  }
  setupGameplay();
}

void Character::setCharConvImg(int frameNo) {
  // Made once and then shared through GameCore, so a frame number out of range leaves the picture
  // on whatever frame it last had.
  if (!GameCore::character) GameCore::character = Platform::current().create("Characters_Full");
  _charConvImg = GameCore::character;
  _charConvImg->setName("_charConvImg");
  _charConvImg->setTapChildren(false);
  if (frameNo >= 1 && frameNo <= _charConvImg->totalFrames()) _charConvImg->gotoAndStop(frameNo);
  if (_bckGrnd) _bckGrnd->addChild(_charConvImg);
}

void Character::reset() {
  _parent.reset();
  parsedDocuments().clear();
}

// ---- Helpers ----

const std::string& Character::lineField(const char* name) const {
  // The result is a reference, so the case without a document needs a string that outlives the
  // call.
  static const std::string empty;
  if (!Levels) return empty;
  return Levels->field(_charGender, _charNumber, _traceLevel, _traceQno, name);
}

// Only the name is escaped, so markup in the dialogue text itself is kept.
std::string Character::withName(const std::string& text) {
  // The texts are shown as simple HTML: the name shows as typed, whatever it holds.
  return replacePlayerName(text, platform::escapeMarkup(GameCore::_playerName));
}

void Character::setPauseTaps(bool on) {
  if (!GameCore::_pauseBtn) return;
  GameCore::_pauseBtn->setTapEnabled(on);
  GameCore::_pauseBtn->setTapChildren(on);
}

void Character::endWaits() {
  // The waits and watchers go first, so that none is left to act on the popup removed below or on
  // clips the next level replaces.
  charWait_.reset();
  for (auto& wait : replyWaits_) wait.reset();
  for (auto& wait : rectWaits_) wait.reset();
  popupWatch_.reset();
  popupLeft_.reset();
  if (_popUp) {
    // A level started over its own popup: the popup goes, and with it the pause button's lock.
    _popUp->stop();
    _popUp->removeFromParent();
    _popUp.reset();
    setPauseTaps(true);
  }
}

}  // namespace coravelle

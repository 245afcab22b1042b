/*
 * Runs the screen on which the player picks a date, and passes requests on to the character
 * picked. The constructor shows the girls' or boys' symbol according to GameObj::_gender, wires
 * its buttons and then applies the status marks from the store. A tap builds the matching
 * character with this selection as its argument, and that character's GAME_BACK event clears its
 * screens and refreshes the marks. The symbols belong to the core and are reused by later
 * selections, so listeners tied to one selection must end with it; dispose does this.
 */
#include "main/CharacterSelection.hpp"

#include <string>

#include "GameObj.hpp"
#include "assets/SoundManager.hpp"
#include "main/Character.hpp"
#include "main/CharacterRoster.hpp"
#include "main/FemaleCharacter1.hpp"
#include "main/FemaleCharacter2.hpp"
#include "main/FemaleCharacter3.hpp"
#include "main/FemaleCharacter4.hpp"
#include "main/FemaleCharacter5.hpp"
#include "main/FemaleCharacter6.hpp"
#include "main/GameCore.hpp"
#include "main/GameEvent.hpp"
#include "main/MaleCharacter1.hpp"
#include "main/MaleCharacter10.hpp"
#include "main/MaleCharacter2.hpp"
#include "main/MaleCharacter3.hpp"
#include "main/MaleCharacter4.hpp"
#include "main/MaleCharacter5.hpp"
#include "main/MaleCharacter6.hpp"
#include "main/MaleCharacter7.hpp"
#include "main/MaleCharacter8.hpp"
#include "main/MaleCharacter9.hpp"
#include "main/Platform.hpp"
#include "platform/events/Event.hpp"
#include "platform/log/Log.hpp"
#include "platform/services/AnalyticsService.hpp"
#include "platform/store/LocalStore.hpp"

namespace coravelle {

namespace {
// These counts must not exceed the roster, or femaleFacts and maleFacts throw in
// setCharacterStats.
constexpr int kGirls = 6;
constexpr int kBoys = 10;
}  // namespace

// Shared by all selections: the constructor sets it and dispose clears it. Disposing an old
// selection after building a new one would therefore clear the new one's value.
GameCore* CharacterSelection::_parent = nullptr;

CharacterSelection::CharacterSelection(GameCore& core) {
  _parent = &core;
  SoundManager::callBack().removeAllSounds();
  SoundManager::callBack().playSound("bg_snd", true);
  GameCore::AndroidStates = "SELECTION_SCR";
  GameCore::showAdBanner();

  if (GameObj::_gender == GameObj::_female) {
    // The symbol is created on first use and kept by the core, so a later selection finds it with
    // its earlier frames and options listener.
    if (!core.femaleSelect) core.femaleSelect = Platform::current().create("FemaleSelect");
    _cSel = core.femaleSelect;
    core.addChild(_cSel);
    setupFemaleButtons();
  } else {
    if (!core.maleSelect) core.maleSelect = Platform::current().create("MaleSelect");
    _cSel = core.maleSelect;
    core.addChild(_cSel);
    setupMaleButtons();
  }

  // The selection dies before its symbol, so the listener goes with the selection.
  flirtTap_ = {_cSel->child("flirtBtn"), platform::Event::TAP,
               [this](platform::Event&) { onFlirtBtnClick(); }};
  // The options button's handler is the same for every selection: it is added once.
  auto options = _cSel->child("option_btn");
  // The symbol outlives the selection, so without this check each new selection would add another
  // listener and one tap would open the options several times.
  if (!options->hasListener(platform::Event::TAP))
    options->addListener(platform::Event::TAP, [](platform::Event&) {
      // The core is looked up at the time of the tap; the listener captures nothing that could be
      // gone by then.
      if (GameCore* controller = GameCore::instance()) controller->openOptionScreen();
    });

  _gender = GameObj::_gender;
  // Must follow the button setup, which puts each _sInfo back to frame 1 and would wipe the marks.
  setCharacterStats();
}

CharacterSelection::~CharacterSelection() = default;

void CharacterSelection::setupButton(const char* path, int frame, void (CharacterSelection::*onClick)()) {
  auto button = _cSel->childAs<platform::Clip>(path);
  button->gotoAndStop(frame);
  // Clears a mark left on the reused symbol; setCharacterStats then sets the stored ones.
  button->childAs<platform::Clip>("_sInfo")->gotoAndStop(1);
  buttonTaps_.emplace_back(button, platform::Event::TAP,
                           [this, onClick](platform::Event&) { (this->*onClick)(); });
}

void CharacterSelection::setupFemaleButtons() {
  setupButton("_CharSel/_female1", femaleFacts(1).imageNo, &CharacterSelection::onFemale1Click);
  setupButton("_CharSel/_female2", femaleFacts(2).imageNo, &CharacterSelection::onFemale2Click);
  setupButton("_CharSel/_female3", femaleFacts(3).imageNo, &CharacterSelection::onFemale3Click);
  setupButton("_CharSel/_female4", femaleFacts(4).imageNo, &CharacterSelection::onFemale4Click);
  setupButton("_CharSel/_female5", femaleFacts(5).imageNo, &CharacterSelection::onFemale5Click);
  setupButton("_CharSel/_female6", femaleFacts(6).imageNo, &CharacterSelection::onFemale6Click);
}

void CharacterSelection::setupMaleButtons() {
  // The button's frame is the character's image number, not its position: boy 1 stops at 7, boy 10
  // at 16.
  setupButton("_CharSel/_male1", maleFacts(1).imageNo, &CharacterSelection::onMale1Click);
  setupButton("_CharSel/_male2", maleFacts(2).imageNo, &CharacterSelection::onMale2Click);
  setupButton("_CharSel/_male3", maleFacts(3).imageNo, &CharacterSelection::onMale3Click);
  setupButton("_CharSel/_male4", maleFacts(4).imageNo, &CharacterSelection::onMale4Click);
  setupButton("_CharSel/_male5", maleFacts(5).imageNo, &CharacterSelection::onMale5Click);
  setupButton("_CharSel/_male6", maleFacts(6).imageNo, &CharacterSelection::onMale6Click);
  setupButton("_CharSel/_male7", maleFacts(7).imageNo, &CharacterSelection::onMale7Click);
  setupButton("_CharSel/_male8", maleFacts(8).imageNo, &CharacterSelection::onMale8Click);
  setupButton("_CharSel/_male9", maleFacts(9).imageNo, &CharacterSelection::onMale9Click);
  setupButton("_CharSel/_male10", maleFacts(10).imageNo, &CharacterSelection::onMale10Click);
}

// Opens a character of class C, which must be constructible from a CharacterSelection. The old
// back listener goes first because it is bound to the previous character. The new character is
// fully built before the assignment lets go of the old one, so for that moment both exist.
template <class C>
void CharacterSelection::open() {
  gameBack_.reset();
  _currentCharacter = std::make_shared<C>(*this);
  gameBack_ = {_currentCharacter, GameEvent::GAME_BACK, [this](platform::Event&) { onBackClick(); }};
}

// The class is a template argument, fixed at compile time, so each button has its own small
// handler.
void CharacterSelection::onFemale1Click() {
  open<FemaleCharacter1>();
}
void CharacterSelection::onFemale2Click() {
  open<FemaleCharacter2>();
}
void CharacterSelection::onFemale3Click() {
  open<FemaleCharacter3>();
}
void CharacterSelection::onFemale4Click() {
  open<FemaleCharacter4>();
}
void CharacterSelection::onFemale5Click() {
  open<FemaleCharacter5>();
}
void CharacterSelection::onFemale6Click() {
  open<FemaleCharacter6>();
}
void CharacterSelection::onMale1Click() {
  open<MaleCharacter1>();
}
void CharacterSelection::onMale2Click() {
  open<MaleCharacter2>();
}
void CharacterSelection::onMale3Click() {
  open<MaleCharacter3>();
}
void CharacterSelection::onMale4Click() {
  open<MaleCharacter4>();
}
void CharacterSelection::onMale5Click() {
  open<MaleCharacter5>();
}
void CharacterSelection::onMale6Click() {
  open<MaleCharacter6>();
}
void CharacterSelection::onMale7Click() {
  open<MaleCharacter7>();
}
void CharacterSelection::onMale8Click() {
  open<MaleCharacter8>();
}
void CharacterSelection::onMale9Click() {
  open<MaleCharacter9>();
}
void CharacterSelection::onMale10Click() {
  open<MaleCharacter10>();
}

void CharacterSelection::setCharacterStats() {
  if (!_cSel) return;
  const bool girls = GameObj::_gender == GameObj::_female;
  const platform::Value data = GameCore::sharedObjectData->data();
  const int count = girls ? kGirls : kBoys;
  for (int n = 1; n <= count; ++n) {
    const CharacterFacts& facts = girls ? femaleFacts(n) : maleFacts(n);
    // For girl 6 this reads "femaleCharacter6stat".
    const platform::Value mark = data.get(facts.statKey());
    if (!mark.isWholeNumber()) continue;  // none, or not a whole number: the frame stays
    auto button = _cSel->findAs<platform::Clip>("_CharSel/_" + std::string(facts.sex) + std::to_string(n));
    if (!button) continue;
    auto sInfo = button->childAs<platform::Clip>("_sInfo");
    const double frame = mark.toNumber();
    // The range is tested on the double, because casting one that does not fit an int is
    // undefined. On a clip of 4 frames, 0 and 5 are refused and 4 is shown.
    if (frame < 1 || frame > sInfo->totalFrames()) {
      platform::log::warn("main store: '" + facts.statKey() + "' holds " + mark.toText() +
                          ", which is no status mark; left unmarked");
      continue;
    }
    sInfo->gotoAndStop(static_cast<int>(frame));
  }
}

void CharacterSelection::onBackClick() {
  // Clears the character's screens from this container. The selection symbol is a child of the
  // core, so it stays, and _currentCharacter is kept and still receives replay and try-again
  // calls.
  removeAllChildren(*this);
  GameCore::AndroidStates = "SELECTION_SCR";
  // Picks up a status mark stored while the character was open.
  setCharacterStats();
}

void CharacterSelection::onFlirtBtnClick() {
  auto keep = sharedFromThis();  // the switch replaces this selection
  const bool boysOnOffer = GameObj::_gender == GameObj::_male;
  // The event names the side being switched to: with boys on offer, the player is going to the
  // girls.
  Platform::current().analytics->logEvent(
      boysOnOffer ? "Flirt with Girl - Choose A Date Screen" : "Flirt with Boy - Choose A Date Screen",
      {{"Source", "Choose a Date screen"}});
  if (_parent) _parent->FlirtSelection();
}

// This and the four calls below do nothing until a character has been opened.
void CharacterSelection::replayDescr() {
  if (_currentCharacter) _currentCharacter->replayDescr();
}
void CharacterSelection::replayGame() {
  if (_currentCharacter) _currentCharacter->replayGame();
}
void CharacterSelection::onTryAgainMeet() {
  if (_currentCharacter) _currentCharacter->onTryAgainMeet();
}
void CharacterSelection::onTryAgainChat() {
  if (_currentCharacter) _currentCharacter->onTryAgainChat();
}
void CharacterSelection::onTryAgainDate() {
  if (_currentCharacter) _currentCharacter->onTryAgainDate();
}

// Removes from the end, so the remaining children keep their indexes.
void CharacterSelection::removeAllChildren(platform::Container& container) {
  while (container.numChildren() > 0) container.removeChildAt(container.numChildren() - 1);
}

void CharacterSelection::dispose() {
  // The listeners go first: they call into this selection and their buttons live on in the core's
  // symbol.
  buttonTaps_.clear();
  gameBack_.reset();
  flirtTap_.reset();
  removeAllChildren(*this);
  removeFromParent();
  // Drops only this reference; the core still holds the symbol.
  _cSel.reset();
  _currentCharacter.reset();
  _parent = nullptr;
  // The static pointer would keep this selection alive. One that already points to another
  // container is left alone. No member is touched afterwards, as this may be the last owner.
  if (Character::_parent.get() == this) Character::_parent.reset();
}

// Clears only the static pointer; an existing selection keeps its listeners and character.
void CharacterSelection::reset() {
  _parent = nullptr;
}

}  // namespace coravelle

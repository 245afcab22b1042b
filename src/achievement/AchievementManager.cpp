/*
 * Records unlocked achievements in a local table and passes them to the game service when signed
 * in. init() picks the handler, loads the saved table and starts the sign-in; the answer arrives
 * as an event in onSignInResult(), which sets _achInitSuccess and, on success, sends the recorded
 * unlocks again. unlock() records the flag whether signed in or not, so a later sign-in catches
 * up. The table, the identifiers and the signed-in flag are static, and creating the single
 * instance fills the first two.
 */
#include "achievement/AchievementManager.hpp"

#include "achievement/AchievementEvent.hpp"
#include "achievement/handlers/AndroidACH.hpp"
#include "main/Platform.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/StoreRegistry.hpp"

namespace coravelle {

namespace {
std::shared_ptr<AchievementManager> theManager;

std::string* identifierOf(int entry) {
  // Same order as KEYS and the table; callers must keep entry between 1 and COUNT.
  static std::string* const ids[] = {
      &AchievementManager::CV_FIRST_MEET,   &AchievementManager::CV_FIRST_CHAT,
      &AchievementManager::CV_FIRST_DATE,   &AchievementManager::CV_MEET_3_BOYS,
      &AchievementManager::CV_CHAT_3_BOYS,  &AchievementManager::CV_DATE_3_BOYS,
      &AchievementManager::CV_DATE_3_GIRLS, &AchievementManager::CV_DATE_5_BOYS,
      &AchievementManager::CV_DATE_6_GIRLS, &AchievementManager::CV_DATE_10_BOYS};
  return ids[entry - 1];
}
}  // namespace

const std::array<const char*, AchievementManager::COUNT> AchievementManager::KEYS = {
    "CV_FIRST_MEET",  "CV_FIRST_CHAT",   "CV_FIRST_DATE",  "CV_MEET_3_BOYS",  "CV_CHAT_3_BOYS",
    "CV_DATE_3_BOYS", "CV_DATE_3_GIRLS", "CV_DATE_5_BOYS", "CV_DATE_6_GIRLS", "CV_DATE_10_BOYS"};

bool AchievementManager::_achInitSuccess = false;
std::string AchievementManager::CV_FIRST_MEET, AchievementManager::CV_FIRST_CHAT,
    AchievementManager::CV_FIRST_DATE, AchievementManager::CV_MEET_3_BOYS, AchievementManager::CV_CHAT_3_BOYS,
    AchievementManager::CV_DATE_3_BOYS, AchievementManager::CV_DATE_3_GIRLS,
    AchievementManager::CV_DATE_5_BOYS, AchievementManager::CV_DATE_6_GIRLS,
    AchievementManager::CV_DATE_10_BOYS;
platform::Value AchievementManager::_achievementArr;

AchievementManager::AchievementManager() {
  // First use: the identifiers come from the settings and the table's store is opened.
  Platform& p = Platform::current();
  // The identifiers must be read before defaultTable() runs, since it puts them into the records.
  for (int entry = 1; entry <= COUNT; ++entry)
    *identifierOf(entry) = p.settings->text(std::string("achievements.") + KEYS[entry - 1]);
  store_ = p.stores->open("achievements");
  _achievementArr = defaultTable();
}

AchievementManager& AchievementManager::getInstance() {
  return *getInstancePtr();
}

const std::shared_ptr<AchievementManager>& AchievementManager::getInstancePtr() {
  if (!theManager) theManager.reset(new AchievementManager());
  return theManager;
}

void AchievementManager::reset() {
  theManager.reset();
  _achInitSuccess = false;
  _achievementArr = {};
  for (int entry = 1; entry <= COUNT; ++entry) identifierOf(entry)->clear();
}

// The empty text at index 0 lets entry numbers serve directly as indexes: entry 1 becomes
// ["CV_FIRST_MEET", false, its identifier].
platform::Value AchievementManager::defaultTable() {
  platform::Value table = platform::Value::arrayOf({""});
  for (int entry = 1; entry <= COUNT; ++entry)
    table.push(platform::Value::arrayOf({KEYS[entry - 1], false, *identifierOf(entry)}));
  return table;
}

void AchievementManager::initAchievementsDB() {
  platform::Value data = getInstance().store_->data();
  // A saved table replaces the default one whole, along with the identifiers saved in it.
  if (data.has("_achievementArr"))
    _achievementArr = data.get("_achievementArr");
  else
    data.set("_achievementArr", _achievementArr = defaultTable());
  getInstance().store_->flush();
}

void AchievementManager::updateAchievementsDB() {
  getInstance().store_->data().set("_achievementArr", _achievementArr);
  getInstance().store_->flush();
}

void AchievementManager::init(const std::string& platformName) {
  _platform = platformName;
  auto* service = Platform::current().gameService;
  if (_platform == "android" && service) _achHandler = std::make_shared<AndroidACH>(*service);
  // Loaded even without a handler, so unlocks are still recorded where there is no game service.
  initAchievementsDB();
  if (!_achHandler) return;
  // Listen first, so that an answer given during the call is not missed.
  listenForSignIn();
  _achHandler->init();
}

void AchievementManager::signIn() {
  if (!_achHandler) return;
  listenForSignIn();
  _achHandler->signIn();
}

void AchievementManager::signOut() {
  if (!_achHandler) return;
  _achHandler->signOut();
  // One listener serves repeated calls; _achInitSuccess is cleared when the sign-out event comes,
  // not by the request.
  if (signOut_) return;
  signOut_ = _achHandler->addListener(AchievementEvent::ACH_SIGN_OUT, [this](platform::Event&) {
    _achHandler->removeListener(signOut_);
    signOut_ = 0;
    _achInitSuccess = false;
    AchievementEvent event(AchievementEvent::ACH_SIGN_OUT);
    dispatch(event);
  });
}

void AchievementManager::unlock(const std::string& id, int entry) {
  if (entry < 1 || entry > COUNT) return;
  platform::Value record = _achievementArr.at(static_cast<std::size_t>(entry));
  if (_achInitSuccess && _achHandler && !record.at(1).truthy()) {
    // Whichever result comes first removes both listeners; the result itself changes nothing in
    // the table.
    auto done = [this](platform::Event&) {
      _achHandler->removeListener(unlockSuccess_);
      _achHandler->removeListener(unlockFail_);
      unlockSuccess_ = unlockFail_ = 0;
    };
    if (!unlockSuccess_) {
      unlockSuccess_ = _achHandler->addListener(AchievementEvent::ACH_UNLOCK_SUCCESS, done);
      unlockFail_ = _achHandler->addListener(AchievementEvent::ACH_UNLOCK_FAIL, done);
    }
    _achHandler->unlock(id);
  }
  // The flag is set without waiting for the answer, since a failed unlock is sent again at the
  // next successful sign-in. The record shares its array with the table, so this changes
  // _achievementArr.
  if (record.isArray()) record.set(1, true);
  updateAchievementsDB();
}

// The table does not tell which unlocks reached the service, so every entry with its flag set is
// sent at each successful sign-in.
void AchievementManager::checkOffline_Send() {
  if (!_achInitSuccess || !_achHandler) return;
  for (int entry = 1; entry <= COUNT; ++entry) {
    platform::Value record = _achievementArr.at(static_cast<std::size_t>(entry));
    if (record.at(1).truthy()) _achHandler->unlock(record.at(2).toText());
  }
}

void AchievementManager::showAchievement() {
  if (!_achHandler) return;
  if (_achInitSuccess) {
    _achHandler->showAchievement();
    return;
  }
  // The wish is kept until a sign-in succeeds; onSignInResult() then opens the list.
  showAchievementAfterInit = true;
  listenForSignIn();
  _achHandler->init();
}

void AchievementManager::listenForSignIn() {
  // A nonzero id means the pair is in place; a second pair would run onSignInResult() twice for
  // one answer.
  if (initSuccess_) return;
  initSuccess_ = _achHandler->addListener(AchievementEvent::ACH_INIT_SUCCESS,
                                          [this](platform::Event&) { onSignInResult(true); });
  initFail_ = _achHandler->addListener(AchievementEvent::ACH_INIT_FAIL,
                                       [this](platform::Event&) { onSignInResult(false); });
}

void AchievementManager::stopListeningForSignIn() {
  _achHandler->removeListener(initSuccess_);
  _achHandler->removeListener(initFail_);
  initSuccess_ = initFail_ = 0;
}

void AchievementManager::onSignInResult(bool success) {
  stopListeningForSignIn();
  // Set before the event goes out, so that a listener calling unlock() in response can have it
  // sent at once.
  _achInitSuccess = success;
  if (!success) return;
  AchievementEvent event(AchievementEvent::ACH_INIT_SUCCESS);
  dispatch(event);
  checkOffline_Send();
  if (showAchievementAfterInit) {
    showAchievementAfterInit = false;
    _achHandler->showAchievement();
  }
}

}  // namespace coravelle

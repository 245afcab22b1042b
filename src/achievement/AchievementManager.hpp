#pragma once

#include <array>
#include <memory>
#include <string>

#include "achievement/ACHHandler.hpp"
#include "platform/events/EventSource.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/value/Value.hpp"

namespace coravelle {

// The ten achievements on the store's game service: the table of unlocked flags kept in the
// "achievements" store, sign-in and sign-out, unlocks (sent at once when signed in, else at the
// next sign-in) and the service's achievements list.
class AchievementManager : public platform::EventSource {
 public:
  static constexpr int COUNT = 10;
  // The achievements' key texts, in table order (entry 1 is CV_FIRST_MEET).
  static const std::array<const char*, COUNT> KEYS;

  // Signed in to the service.
  static bool _achInitSuccess;
  // The service identifiers (settings), in table order.
  static std::string CV_FIRST_MEET, CV_FIRST_CHAT, CV_FIRST_DATE, CV_MEET_3_BOYS, CV_CHAT_3_BOYS,
      CV_DATE_3_BOYS, CV_DATE_3_GIRLS, CV_DATE_5_BOYS, CV_DATE_6_GIRLS, CV_DATE_10_BOYS;
  // Entry 0 is the empty text; entries 1 to 10 are [key text, unlocked flag, service identifier].
  static platform::Value _achievementArr;

  static AchievementManager& getInstance();
  static const std::shared_ptr<AchievementManager>& getInstancePtr();
  // Back to a fresh launch, for the test harness.
  static void reset();

  // "android" makes the handler of the phones' game service; any other text makes none.
  void init(const std::string& platformName = "dummyPlatform");
  void signIn();
  void signOut();
  void unlock(const std::string& id, int entry);
  void showAchievement();
  void checkOffline_Send();

  std::string _platform;
  std::shared_ptr<ACHHandler> _achHandler;
  bool showAchievementAfterInit = false;

 private:
  AchievementManager();
  static void initAchievementsDB();
  static void updateAchievementsDB();
  static platform::Value defaultTable();

  void listenForSignIn();
  void stopListeningForSignIn();
  void onSignInResult(bool success);

  std::shared_ptr<platform::LocalStore> store_;
  platform::ListenerId initSuccess_ = 0;
  platform::ListenerId initFail_ = 0;
  platform::ListenerId signOut_ = 0;
  platform::ListenerId unlockSuccess_ = 0;
  platform::ListenerId unlockFail_ = 0;
};

}  // namespace coravelle

#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/ScopedListener.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/time/Scheduler.hpp"

namespace platform {
class KeyEvent;
class NetworkMonitor;
}  // namespace platform

namespace coravelle {

class AndroidPNSHelper;
class CharacterSelection;
class FeedBackPopup;
class OptionScreen;

// The controller: starts the game, holds the game-wide state that screens, the conversation
// engine and the characters share, and owns the screens of the shell. One class whose concerns
// are spread over several source files: start-up and lifecycle here, the intro and the
// name-and-sex screens, the pause button and the network check in their own files.
class GameCore : public platform::Clip {
 public:
  // ---- Statics shared across the game ----
  static std::shared_ptr<platform::LocalStore> sharedObjectData;  // the main store
  static std::shared_ptr<platform::LocalStore> winListSO;         // the win list "b"
  static std::string _playerName;
  static bool isPhone;
  static std::string bannerUnitId;
  static std::shared_ptr<platform::Clip> _instScreen;  // the one instruction screen
  static std::shared_ptr<platform::Clip> _ingameBg;    // the one in-game background
  static std::shared_ptr<platform::Clip> character;    // the one conversation picture
  static std::shared_ptr<platform::Clip> _pauseBtn;
  static int pauseBgScr;
  static std::string AndroidStates;  // the screen state the back key acts on
  static bool netConnectionAvailable;
  static bool viewChatBtn;
  static bool viewDateBtn;
  static bool introScr;
  static bool meetScr;
  static bool chatScr;
  static bool pauseMuteStatus;
  static bool muteByAd;

  explicit GameCore(platform::Stage& stage);
  ~GameCore() override;

  // The one controller, or null before its constructor has run.
  static GameCore* instance();
  // The in-game background stripped back to its first child, or null before the first Play.
  static std::shared_ptr<platform::Clip> ingameBg();
  static void showAdBanner();
  static void hideAdBanner();
  // Back to a fresh launch, for the test harness.
  static void reset();

  void handleDeactivate();
  void handleActivate();

  // ---- Intro and name-and-sex screens ----
  void addIntroScreen();
  void createAssets();
  void onPlayClicked();
  void onSignIntro();
  void onSoundIntro();
  void onSignIntroSuccess();
  void onMaleClick();
  void onFemaleClick();
  void onProceedClick();

  // ---- Choose-a-date screen (GameCoreSelection.cpp) ----
  // The switch to the other sex; every caller sends its own analytics event first.
  void FlirtSelection();
  // Tears down the current selection (and, through dispose, the end screens and the pause
  // menu) and lays a new choose-a-date screen on top.
  void addCharacterSelection();

  // ---- End screens (GameCoreEnd.cpp) ----
  void addLevelWinScreen(const std::string& charNo, const std::string& fText);
  void addGameWinScreen(const std::string& charNo, const std::string& wText);
  void addLevelLoseScreen(int callLoseScr, const std::string& charNo, const std::string& lText);
  // Another date: a new choose-a-date screen, from the end screens and the pause menu.
  void anotherDateEvent();
  // The end screens and the pause menu off the display, the in-game background emptied.
  void dispose();
  // The last screen made of each kind; next level and try again clear theirs.
  std::shared_ptr<platform::Clip> _levelWinScreen;
  std::shared_ptr<platform::Clip> _gameWinScreen;
  std::shared_ptr<platform::Clip> _levelLoseScreen;
  // The level number (1 meet, 2 chat, 3 date) and the character number of the last lost level.
  int scrLvl = 0;
  std::string _maleFemaleCharNo;

 private:
  // One tap handler per end screen, by the tapped child's instance name.
  void levelWinScreenHandler(const std::string& name);
  void gameWinScreenHandler(const std::string& name);
  void levelLoseListener(const std::string& name);
  // The two panels' buttons, the same on every end screen; any other name does nothing.
  void endPanelTap(platform::Clip& screen, const std::string& name);
  void wireEndScreen(const std::shared_ptr<platform::Clip>& screen, std::initializer_list<const char*> paths,
                     void (GameCore::*handler)(const std::string&));
  // The two panels' buttons, the same on every end screen, to the screen's handler; the VIP
  // button to onFeedBack.
  void wireEndPanels(const std::shared_ptr<platform::Clip>& screen,
                     void (GameCore::*handler)(const std::string&));
  void showSexButton(platform::Clip& screen);
  // The promotion picture into a clip, or the clip left empty.
  void showYOYO(platform::Clip& clip);
  void removeLevelWinScr();
  void tryAgainLevel();

 public:
  // ---- Win list and achievement rules (GameCoreWinList.cpp) ----
  void updateWinListSO(int gender, const std::string& charNo, const std::string& level);
  void checkAchievements();

  // ---- Pause button, pause menu and back key (GameCorePause.cpp) ----
  void addPauseBtn();
  void onPauseClicked();
  // Lays a new pause menu at frame pauseBgScr over the level, which plays on beneath it.
  void addPauseMenu();
  // The one tap handler of the menu's six buttons, by instance name.
  void handelPauseBtnClick(const std::string& name);
  // Resume: the menu goes, the banner and the pause button show, the level is in play again.
  void removedPauseScr();
  // The application's key-down handler: the back key, by the overlays and then the screen state.
  void handleKeys(platform::KeyEvent& event);
  // The in-game question's "Yes": the level left for the choose-a-date screen; "No" does nothing.
  void inGameBackYes();
  // The quit question and its answers; "Yes" ends the application.
  void showBackAlert();
  void backCloseHandler();
  void backCloseHandlerNo();
  std::shared_ptr<platform::Clip> _pauseMenu;  // while it shows; a new one at each opening

 private:
  void takePauseMenuAway();
  platform::ScopedListener keyDown_;

 public:
  // ---- Links, sharing and the rating prompt (GameCoreLinks.cpp) ----
  void rateUs();
  void onfbClick();
  void ontwitterClick();
  void onmailClick();
  void onMoregamesClick();
  void YoYoClicked();
  // One-line forwarders for the end screens' buttons.
  void moreGamesLink();
  void rateUsLink();
  void fShareLink();
  void twitterShareLink();
  void mailShareLink();
  void onYoYoClicked();
  void initRatePopUp();
  // The rating prompt's four notices, each sent on as one analytics event.
  enum class RatePopupNotice { Shown, RateChosen, LaterChosen, NeverChosen };
  void onRatePopup(RatePopupNotice notice);
  static void updateRateIncrement();

  // ---- Options overlay and VIP sign-up (GameCoreOptions.cpp) ----
  void openOptionScreen();
  void onFeedBack();
  void onAchivements();
  // The back key's first rows: takes the VIP sign-up popup off the stage if it is there, else
  // closes the options overlay as its back button does. False when neither was on the stage, so
  // the back key goes on to act on the screen state.
  bool closeOverlayOnBack();
  std::shared_ptr<OptionScreen> _optionScreen;  // the one overlay, made on first use
  std::shared_ptr<FeedBackPopup> _feedback;     // the one VIP sign-up popup, made on first use

  // ---- Push badge (GameCorePush.cpp) ----
  // Reads the stored badge number and gives none: the game shows no count.
  static std::string getBadge();
  // 4000 ms, then the push-badge view is made.
  void addTimer();
  // Makes the push-badge view on top of the stage, hidden.
  void showNotification();
  void checkPushNotificationUI();
  // Clears the stored badge number and the view's count.
  void hidePushNotificationUI();
  std::string pushNotificationNum;  // the count last read for the view
  platform::TaskId time = 0;        // the timer that makes the view, while it runs

  // ---- Network check ----
  void checkNetConnection();
  void announceStatus(bool reachable);
  static void showNetConnectionAlert();

  // ---- Instance fields ----
  platform::Stage* stageRef = nullptr;
  double screenWidth = 1280;
  double screenHeight = 800;
  double localWidth = 1280;
  double leftX = 0;
  std::string _freqUrl;
  std::shared_ptr<platform::Clip> _preLoader;
  std::shared_ptr<platform::Clip> _introScreen;
  std::shared_ptr<platform::Clip> _genderSelectScreen;
  std::shared_ptr<CharacterSelection> _charSel;
  std::shared_ptr<platform::Clip> femaleSelect;  // made on first use, reused by every selection
  std::shared_ptr<platform::Clip> maleSelect;
  std::shared_ptr<platform::Clip> pushNotificationUI;

 private:
  void onAddedToStage();
  void init();
  void initSharedObjectData();
  void createWinListSO();
  void onPreloaderEnd();
  void buildGenderSelect();
  void chooseSex(int gender);
  void firstSave(const std::string& name);
  void wireTap(const std::shared_ptr<platform::Clip>& screen, const char* path, void (GameCore::*handler)());

  std::unique_ptr<platform::NetworkMonitor> netMonitor_;
  platform::ScopedListener networkChange_;
  platform::ScopedListener activate_;
  platform::ScopedListener deactivate_;
  platform::ScopedListener exiting_;
  platform::ScopedListener achInitSuccess_;
  platform::ScopedListener pauseTap_;
  platform::ListenerId addedToStage_ = 0;
  platform::Scheduler* scheduler_ = nullptr;  // the application's, which outlives the game
  platform::TaskId preloaderEnd_ = 0;
  // The push helper made at start-up: it hears tokens, opened pushes and launch links while the
  // controller lives.
  std::shared_ptr<AndroidPNSHelper> pnsHelper_;
};

}  // namespace coravelle

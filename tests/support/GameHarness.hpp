#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "main/GameHost.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/time/Clock.hpp"
#include "platform/value/Value.hpp"
#include "support/TempDir.hpp"

namespace platform {
class Application;
class Stage;
class DisplayObject;
class LocalStore;
class RecordingAlertService;
class RecordingUrlOpener;
class ScriptedRandomSource;
}  // namespace platform

namespace coravelle {
class GameCore;
class Character;
class DialogueContent;
}  // namespace coravelle

namespace coravelle::test {

// The real game, booted headless on a manual clock with a temporary data folder and recording
// stand-ins for the phone's services. A test plays it as a player would (taps by instance name,
// typing, the back key, time passing) and reads what the game did: analytics events, stores,
// alerts, opened addresses, screenshots.
class GameHarness {
 public:
  struct Options {
    int screenWidth = 1280;
    int screenHeight = 800;
    double dpi = 160;
    // Settings over the shipped ones, as JSON of the same shape (e.g. the network probe's address;
    // by default it is a local port where nothing answers, so the game is offline).
    std::string settings;
    // Adverts and pushes: a launch through a link (the JSON text --open-url gives), delivered
    // on the first turn; and the banner and full-screen adverts drawn on the stage instead of
    // recorded, for screenshots.
    std::optional<std::string> openUrl;
    bool drawServices = false;
  };

  GameHarness();
  explicit GameHarness(Options options);
  ~GameHarness();

  // Lays the root clip on the stage, gives the window the focus and runs what is due: the game
  // starts.
  void boot();
  // Ends this run of the game and starts a new one on the same data folder, as a relaunch does.
  void relaunch();
  // Ends this run of the game but keeps the application running, as its window would outlive
  // the game.
  void endGame();

  platform::Application& app() { return *app_; }
  platform::Stage& stage();
  GameHost& host() { return *host_; }
  GameCore& core();
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

  // The object at a path of instance names: on the stage's overlay, on the stage, inside what
  // lies on the stage (from the top one down), or on one of the controller's screens from the top
  // one down.
  std::shared_ptr<platform::DisplayObject> find(std::string_view path);
  bool exists(std::string_view path);
  void tap(std::string_view path);
  void type(std::string_view path, const std::string& text);
  void pressBack();
  void advance(double ms);
  void settle();

  platform::RecordingAlertService& alerts();
  platform::RecordingUrlOpener& opener();
  // Every event the game logged, in order (also those queued while the service was stopped).
  std::vector<std::string> analyticsEvents();
  platform::LocalStore& store(const std::string& name);
  void screenshot(const std::filesystem::path& png);

  // ---- Conversation levels ----
  // The game's random source; scripted draws come first, then fixed-seed ones.
  platform::ScriptedRandomSource& random();
  // The next reply layout drawn (1 to 4) will be this one.
  void scriptReplyLayout(int layout);
  // The first object, topmost first, with the path's first instance name anywhere on the stage
  // or the game's screens, then the rest of the path below it; null when there is none. The
  // engine names its pieces: _charSpeechBubble, _playerSpeechBubble, _playerRectfSB,
  // _lifeTracker, _charConvImg, _popUp.
  std::shared_ptr<platform::DisplayObject> findPiece(std::string_view path);
  // The texts of the reply buttons on show (four, or two in the rectify bubble); empty when
  // neither bubble shows.
  std::vector<std::string> replyTexts();
  // Taps the shown reply that reads as `correct` (simple HTML, as the engine sets it) when
  // `right`, else the first one that reads otherwise; fails the test when no reply bubble shows.
  void answerReply(const std::string& correct, bool right);
  // Taps the character bubble: its next button, or the chat window itself.
  void tapCharacterBubble();
  // Taps rectify reply 1 or 2.
  void tapRectifyReply(int button);
  // Runs the frames until the end popup is gone (at most ten seconds of game time).
  void playPopupToEnd();
  // Plays the character's current line as a player would, reading its texts from the shipped
  // dialogue (or the given document): the opening when there is one, the right or a wrong reply,
  // the answer, and after a wrong reply the first rectify reply and its answer when the line has
  // them.
  void playLine(const Character& character, bool right, const DialogueContent* content = nullptr);

  // Links, sharing and the network check
  // The machine's network changes: the loop raises its notice at the next turn, then settles.
  void networkChange();

  // ---- Choose-a-date screen and the date characters ----
  // Every event the game logged with its parameters, in order (also those queued while stopped).
  std::vector<platform::AnalyticsEvent> analyticsLog();
  // A store's value under a key as its file holds it (the last flush); null when absent.
  platform::Value storedOnDisk(const std::string& store, const std::string& key);

 private:
  void makeGame();

  Options options_;
  TempDir dataDir_;
  platform::ManualClock clock_;
  std::unique_ptr<platform::Application> app_;
  std::unique_ptr<GameHost> host_;
  std::shared_ptr<const DialogueContent> shippedContent_;
};

}  // namespace coravelle::test

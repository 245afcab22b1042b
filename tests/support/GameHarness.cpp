/*
 * Runs the game headless inside a test and plays it through the display tree, as a player would.
 * makeGame() builds the application and the game host on the harness's own clock and data
 * directory, and boot() then starts the game. The tapping methods look an object up by name or
 * path, tap it and settle, so a test sees the state after the game has reacted. playLine() joins
 * these steps for one line of dialogue and uses the content to tell which bubbles to expect. Other
 * methods expose what was recorded, such as alerts, events and stored values.
 */
#include "support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "DocumentClass.hpp"
#include "main/Character.hpp"
#include "main/CharacterLayout.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/device/RecordingAlertService.hpp"
#include "platform/device/RecordingUrlOpener.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "platform/events/KeyEvent.hpp"
#include "platform/gfx/PngFile.hpp"
#include "platform/net/FakeNetworkChangeSource.hpp"
#include "platform/random/RandomSource.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/services/LocalAnalytics.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/store/StoreRegistry.hpp"
#include "platform/text/SimpleHtml.hpp"
#include "platform/value/Value.hpp"
#include "support/StageDriver.hpp"

#ifndef CORAVELLE_SOUND_DIR
#define CORAVELLE_SOUND_DIR ""
#endif

namespace coravelle::test {

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) : options_(options), dataDir_("coravelle-game") {
  makeGame();
}

// The host was built on *app_, so it goes first, while the application still exists. relaunch()
// keeps the same order.
GameHarness::~GameHarness() {
  host_.reset();
  app_.reset();
}

// Serves the first launch and each relaunch. It reads clock_, dataDir_ and options_, which belong
// to the harness and outlast the host and the application, so a relaunched game gets the same
// clock and data directory.
void GameHarness::makeGame() {
  platform::Application::Config config;
  config.headless = true;
  config.clock = &clock_;
  config.launch.dataDir = dataDir_.path() / "data";
  config.launch.resourceDir = CORAVELLE_RESOURCE_DIR;
  config.launch.screen = platform::ScreenSize{options_.screenWidth, options_.screenHeight};
  config.launch.dpi = options_.dpi;
  config.backKeyQuits = false;
  config.launch.openUrl = options_.openUrl;
  auto created = platform::Application::create(config);
  if (!created.app) throw std::runtime_error("cannot make the headless application: " + created.error);
  app_ = std::move(created.app);

  GameHost::Options host;
  host.resourceDir = CORAVELLE_RESOURCE_DIR;
  host.soundDir = *CORAVELLE_SOUND_DIR ? std::filesystem::path(CORAVELLE_SOUND_DIR)
                                       : std::filesystem::path(CORAVELLE_RESOURCE_DIR) / "sounds";
  host.dataDir = config.launch.dataDir;
  host.recording = !options_.drawServices;
  // The network check probes a local port where nothing answers, so no test reaches out to the
  // internet and the game counts as offline on every machine, unless a test gives it a probe
  // address of its own. The maker's settings service and push server are at that port too.
  platform::Value settings = platform::Value::objectOf(
      {{"network", platform::Value::objectOf({{"probeUrl", "http://127.0.0.1:9/"}})},
       {"services", platform::Value::objectOf({{"settingsHost", "http://127.0.0.1:9"}})},
       {"push", platform::Value::objectOf({{"serverHost", "http://127.0.0.1:9"}})}});
  if (!options_.settings.empty()) {
    auto given = platform::Value::parseJson(options_.settings);
    if (!given.ok()) throw std::invalid_argument("the test's settings are not JSON: " + options_.settings);
    settings = platform::Settings::merge(settings, *given.value);
  }
  host.settingsFile = dataDir_.path() / "settings.json";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // GameHost receives its path.
  std::ofstream(*host.settingsFile) << settings.toJson();
  host_ = std::make_unique<GameHost>(*app_, host);
}

void GameHarness::boot() {
  host_->start();
  app_->setActive(true);  // the window takes the focus once it shows, as at every launch
  app_->runUntilIdle();
}

void GameHarness::relaunch() {
  host_.reset();
  app_.reset();
  makeGame();
  boot();
}

void GameHarness::endGame() {
  host_.reset();
}

platform::Stage& GameHarness::stage() {
  return app_->stage();
}

GameCore& GameHarness::core() {
  if (!GameCore::instance()) throw std::logic_error("the game has not started: call boot() first");
  return *GameCore::instance();
}

// Searches the overlay, the stage, the inside of the stage's children and last the game's screens,
// and returns the first hit. Children are walked backwards because the last one lies on top, so of
// two equal paths the upper one is found.
std::shared_ptr<platform::DisplayObject> GameHarness::find(std::string_view path) {
  if (auto onTop = stage().overlay().find(path)) return onTop;
  if (auto onStage = stage().find(path)) return onStage;
  // Inside what lies on the stage above the game (the options overlay, the VIP sign-up), top first.
  const auto& onTop = stage().children();
  for (auto it = onTop.rbegin(); it != onTop.rend(); ++it)
    if (auto* laid = dynamic_cast<platform::Container*>(it->get()))
      if (auto found = laid->find(path)) return found;
  if (GameCore* core = GameCore::instance()) {
    const auto& screens = core->children();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
      if (auto* screen = dynamic_cast<platform::Container*>(it->get()))
        if (auto found = screen->find(path)) return found;
  }
  throw std::out_of_range("nothing at '" + std::string(path) + "' on the stage or the game's screens");
}

bool GameHarness::exists(std::string_view path) {
  try {
    find(path);
    return true;
  } catch (const std::out_of_range&) {
    return false;
  }
}

void GameHarness::tap(std::string_view path) {
  tapObject(stage(), *find(path), path);
  settle();
}

void GameHarness::type(std::string_view path, const std::string& text) {
  tap(path);
  app_->textInput(text);
  settle();
}

void GameHarness::pressBack() {
  app_->pressKey(platform::KeyEvent::BACK);
  settle();
}

void GameHarness::advance(double ms) {
  app_->advance(ms);
}

void GameHarness::settle() {
  app_->runUntilIdle();
}

platform::RecordingAlertService& GameHarness::alerts() {
  return dynamic_cast<platform::RecordingAlertService&>(host_->alerts());
}

platform::RecordingUrlOpener& GameHarness::opener() {
  // The application's own opener: what finally went out, after the store's pages became web pages.
  return dynamic_cast<platform::RecordingUrlOpener&>(app_->urlOpener());
}

std::vector<std::string> GameHarness::analyticsEvents() {
  std::vector<std::string> names = host_->analytics().eventNames();
  for (const auto& queued : host_->analytics().queuedEvents()) names.push_back(queued.name);
  return names;
}

platform::LocalStore& GameHarness::store(const std::string& name) {
  return *host_->stores().open(name);
}

void GameHarness::screenshot(const std::filesystem::path& png) {
  app_->runUntilIdle();
  platform::writePng(app_->renderer().screenshot(), png.string());
}

platform::ScriptedRandomSource& GameHarness::random() {
  return dynamic_cast<platform::ScriptedRandomSource&>(host_->random());
}

void GameHarness::scriptReplyLayout(int layout) {
  if (layout < 1 || layout > 4) throw std::invalid_argument("a reply layout is 1 to 4");
  // Aims at the middle of one quarter of the range 0 to 1, so rounding cannot tip the draw into
  // the next: layout 1 gives 0.125, layout 2 gives 0.375 and layout 4 gives 0.875.
  random().push((layout - 1 + 0.5) / 4);
}

namespace {

// Goes depth first from the top child down: a child is tested before its own children, and its
// whole subtree before the sibling beneath it. Returns null when no object has the name.
std::shared_ptr<platform::DisplayObject> deepFind(const platform::Container& in, std::string_view name) {
  const auto& children = in.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if ((*it)->name() == name) return *it;
    if (auto* container = dynamic_cast<platform::Container*>(it->get()))
      if (auto found = deepFind(*container, name)) return found;
  }
  return nullptr;
}

}  // namespace

// The first name may lie at any depth, while the rest of the path is resolved from that object by
// its own find. Unlike find(), this returns null when the first name is nowhere, which lets
// callers test whether a piece is on show.
std::shared_ptr<platform::DisplayObject> GameHarness::findPiece(std::string_view path) {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  auto found = deepFind(stage().overlay(), first);
  if (!found) found = deepFind(stage(), first);
  if (!found || slash == std::string_view::npos) return found;
  auto* container = dynamic_cast<platform::Container*>(found.get());
  return container ? container->find(path.substr(slash + 1)) : nullptr;
}

// Takes the first of the two bubbles that is present and stops there, so their texts are not
// mixed. Buttons without a text field are skipped, and no bubble gives an empty list.
std::vector<std::string> GameHarness::replyTexts() {
  std::vector<std::string> texts;
  for (const char* bubble : {"_playerSpeechBubble", "_playerRectfSB"}) {
    if (!findPiece(bubble)) continue;
    for (int b = 1; b <= 4; ++b) {
      auto field = std::dynamic_pointer_cast<platform::TextField>(
          findPiece(std::string(bubble) + "/_speechBtn" + std::to_string(b) + "/_text"));
      if (field) texts.push_back(field->text());
    }
    break;
  }
  return texts;
}

void GameHarness::answerReply(const std::string& correct, bool right) {
  ASSERT_TRUE(findPiece("_playerSpeechBubble")) << "no replies on show";
  // The field holds the reply without its markup, so the content's text has to be reduced to plain
  // text before the two are compared.
  const std::string shown = platform::plainText(platform::parseSimpleHtml(correct));
  for (int b = 1; b <= 4; ++b) {
    const std::string path = "_playerSpeechBubble/_speechBtn" + std::to_string(b);
    auto field = std::dynamic_pointer_cast<platform::TextField>(findPiece(path + "/_text"));
    // With right true this picks the button that reads the same, with right false the first that
    // differs: if the correct reply is on button 1, button 2 is tapped.
    if (field && (field->text() == shown) == right) {
      tapObject(stage(), *findPiece(path), path);
      settle();
      return;
    }
  }
  FAIL() << "no reply " << (right ? "reads" : "differs from") << " '" << correct << "'";
}

void GameHarness::tapCharacterBubble() {
  auto target = findPiece("_charSpeechBubble/_nxtBtn");
  if (!target) target = findPiece("_charSpeechBubble");
  ASSERT_TRUE(target) << "no character bubble on show";
  tapObject(stage(), *target, "_charSpeechBubble");
  settle();
}

void GameHarness::tapRectifyReply(int button) {
  const std::string path = "_playerRectfSB/_speechBtn" + std::to_string(button);
  auto target = findPiece(path);
  ASSERT_TRUE(target) << "no " << path << " on show";
  tapObject(stage(), *target, path);
  settle();
}

void GameHarness::playPopupToEnd() {
  // Takes at most 600 steps of a sixtieth of a second, ten seconds on the game's clock. A popup
  // still there after that is not reported, so a test that depends on its end has to check for it.
  for (int i = 0; i < 600 && findPiece("_popUp"); ++i) advance(1000.0 / 60);
  settle();
}

void GameHarness::playLine(const Character& character, bool right, const DialogueContent* content) {
  if (!content) {
    if (!shippedContent_)
      shippedContent_ = std::make_shared<const DialogueContent>(DialogueContent::fromFile(
          (std::filesystem::path(CORAVELLE_RESOURCE_DIR) / DialogueContent::kRelativePath).string()));
    content = shippedContent_.get();
  }
  // Copied before the first tap, because the taps may move the character on to another line while
  // field() still has to read this one.
  const int level = character._traceLevel, qno = character._traceQno;
  auto field = [&](const char* name) {
    return replacePlayerName(content->field(character._charGender, character._charNumber, level, qno, name),
                             GameCore::_playerName);
  };
  if (!field("question").empty()) tapCharacterBubble();
  answerReply(field("correctAnswer"), right);
  if (!field(right ? "charCResponse" : "charWResponse").empty()) tapCharacterBubble();
  // A wrong reply leads to a second chance only if the line has make-amends texts. The last date
  // line of female 1 has none by the checker's cast table, so play stops there after the wrong
  // response.
  if (!right && !field("rectResponse1").empty()) {
    tapRectifyReply(1);
    if (!field("charRectResponse").empty()) tapCharacterBubble();
  }
}

void GameHarness::networkChange() {
  dynamic_cast<platform::FakeNetworkChangeSource&>(*app_->networkChanges()).change();
  settle();
}

std::vector<platform::AnalyticsEvent> GameHarness::analyticsLog() {
  std::vector<platform::AnalyticsEvent> log = host_->analytics().events();
  const auto& queued = host_->analytics().queuedEvents();
  log.insert(log.end(), queued.begin(), queued.end());
  return log;
}

platform::Value GameHarness::storedOnDisk(const std::string& name, const std::string& key) {
  // Reads the file itself and not the store's memory, so it shows what has reached the disk. Text
  // that does not parse gives an empty Value.
  std::ifstream in(store(name).file());
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = platform::Value::parseJson(text);
  if (!parsed.ok()) return {};
  return parsed.value->get(key);
}

}  // namespace coravelle::test

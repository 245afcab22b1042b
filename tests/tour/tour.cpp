// A walk through the game as a first-time player makes it, headless, writing a screenshot of
// each step to build/tour/ so a person can look at them: from the preloader to the choose-a-date
// screen, then one character (boy 9, Levi) played through meet, chat and date, a meet lost on
// the way, with the end screens, their panels, the promotion picture and the achievements list.
// The maker's settings service runs on a local server that hands out a promotion picture.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "TourSupport.hpp"
#include "main/Character.hpp"
#include "main/CharacterSelection.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/PixelImage.hpp"
#include "platform/services/LocalGameService.hpp"
#include "support/GameHarness.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/PngBytes.hpp"
#include "support/StageDriver.hpp"

namespace {

// The promotion picture the local settings service hands out, sized for the end screens' frame:
// a rose-to-plum panel with a white heart in its middle, as PNG bytes.
std::string promotionPng() {
  const int width = 300, height = 250;
  platform::PixelImage image{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double t = static_cast<double>(x + y) / (width + height);
      const double hx = (x - width * 0.5) / (height * 0.3);
      const double hy = (height * 0.45 - y) / (height * 0.3);
      const bool heart = std::pow(hx * hx + hy * hy - 1, 3) - hx * hx * hy * hy * hy <= 0;
      image.rgba.push_back(heart ? 255 : static_cast<std::uint8_t>(229 - 138 * t));
      image.rgba.push_back(heart ? 255 : static_cast<std::uint8_t>(87 - 45 * t));
      image.rgba.push_back(heart ? 255 : static_cast<std::uint8_t>(127 - 33 * t));
      image.rgba.push_back(255);
    }
  return coravelle::test::pngBytes(image);
}

}  // namespace

int main() {
  namespace fs = std::filesystem;
  using coravelle::test::tour::tapScreen;
  const fs::path out = coravelle::test::tour::outDir();
  int step = 0;
  auto shot = [&](coravelle::test::GameHarness& game, const std::string& name) {
    coravelle::test::tour::shoot(game, out, std::to_string(++step) + "-" + name);
  };

  // The network: a probe that answers, and the settings service with a promotion picture and an
  // advert spacing long enough that no full-screen advert covers the tour.
  testsupport::LocalHttpServer probe, services;
  probe.answer("/", testsupport::HttpAnswer(200));
  probe.start();
  services.start();
  services.answer("/promo.png", testsupport::HttpAnswer(200, promotionPng(), "image/png"));
  services.answer("/games/init", testsupport::HttpAnswer(
                                     200, R"({"result": {"interstitial_timer": 100000, "ingame_promo": )"
                                          R"({"image_url": ")" +
                                              services.url("/promo.png") +
                                              R"(", "click_url": "https://promo.coravelle.example/"}}})"));
  coravelle::test::GameHarness::Options options;
  options.settings = R"({"network": {"probeUrl": ")" + probe.url("/") +
                     R"("}, "services": {"settingsHost": ")" + services.url("") + R"("}})";
  options.drawServices = true;
  coravelle::test::GameHarness game(options);
  auto web = [&] {
    for (int i = 0; i < 3; ++i) {
      game.app().waitForWeb(5000);
      game.settle();
    }
  };
  game.host().gameService().steerSignInFails(true);
  game.boot();
  web();
  game.advance(1500);
  shot(game, "preloader");
  game.advance(3000);
  shot(game, "intro");
  game.tap("sound_btn");
  shot(game, "intro-muted");
  game.tap("sound_btn");
  game.tap("playBtn");
  shot(game, "name-and-sex");
  game.tap("_startDatingBtn");
  shot(game, "name-warning");
  game.type("name_mc/_nameBox", "Robin");
  game.tap("_startDatingBtn");
  shot(game, "sex-warning");
  game.tap("_femaleBtn");
  shot(game, "chosen");
  game.tap("_startDatingBtn");
  shot(game, "choose-a-date-girls");
  game.tap("_CharSel/_female4");
  shot(game, "description-girl-4");
  tapScreen(game, "_meetBtn");
  shot(game, "instruction-girl-4");
  tapScreen(game, "_welcomeTxt");
  shot(game, "meet-start-girl-4");
  // Leaving the level through the pause menu's replay, then the description's own back button.
  coravelle::test::tapObject(game.stage(), *coravelle::GameCore::_pauseBtn, "the pause button");
  game.settle();
  shot(game, "pause-menu-girl-4");
  game.tap("replay_btn");
  tapScreen(game, "_backBtn");
  game.tap("flirtBtn");
  shot(game, "choose-a-date-boys");
  game.tap("_CharSel/_male9");
  shot(game, "description-boy-9");
  tapScreen(game, "_meetBtn");
  shot(game, "instruction-boy-9");
  tapScreen(game, "_welcomeTxt");
  shot(game, "meet-start-boy-9");

  // Levi's meet, lost: a wrong reply first (its rectify step), then wrong ones to the end.
  const coravelle::DialogueContent content = coravelle::DialogueContent::fromFile(
      (fs::path(CORAVELLE_RESOURCE_DIR) / coravelle::DialogueContent::kRelativePath).string());
  const coravelle::Character& levi = *game.core()._charSel->currentCharacter();
  auto field = [&](const char* name) {
    return content.field(levi._charGender, levi._charNumber, levi._traceLevel, levi._traceQno, name);
  };
  if (!field("question").empty()) game.tapCharacterBubble();
  game.answerReply(field("correctAnswer"), false);
  shot(game, "meet-wrong-answer-boy-9");
  if (!field("charWResponse").empty()) game.tapCharacterBubble();
  shot(game, "meet-rectify-boy-9");
  game.tapRectifyReply(1);
  if (!field("charRectResponse").empty()) game.tapCharacterBubble();
  // Plays the level's lines to its end popup: `right` replies right, then wrong ones.
  auto playToPopup = [&](int right) {
    for (int line = 0; line < 12 && !game.findPiece("_popUp"); ++line) game.playLine(levi, line < right);
    game.advance(700);
  };
  playToPopup(0);
  shot(game, "meet-lose-popup-boy-9");
  game.playPopupToEnd();
  web();
  shot(game, "level-lost-boy-9");
  game.tap("pop_up1/btn_share");
  shot(game, "level-lost-share-panel");
  game.tap("pop_up2/close_btn");

  // Try again: the instruction screen, then the meet won.
  game.tap("btn_tryAgain");
  shot(game, "try-again-instruction-boy-9");
  tapScreen(game, "_welcomeTxt");
  playToPopup(5);
  shot(game, "meet-win-popup-boy-9");
  game.playPopupToEnd();
  web();
  shot(game, "level-won-meet-boy-9");
  game.tap("pop_up1/btn_share");
  shot(game, "level-won-share-panel");
  game.tap("pop_up2/close_btn");

  // A level started by its button on the end screen, shot after two lines, and won: `right`
  // right replies to its popup, then the end screen it brings.
  auto winFromEndScreen = [&](const char* button, const char* lineShot, int right, const char* endShot) {
    game.tap(button);
    web();
    game.playLine(levi, true);
    game.playLine(levi, true);
    shot(game, lineShot);
    playToPopup(right);
    game.playPopupToEnd();
    web();
    shot(game, endShot);
  };
  // Chat now: the chat, a line of it, won.
  winFromEndScreen("chatNow_btn", "chat-line-boy-9", 7, "level-won-chat-boy-9");
  // Date now: the date, a line of it, won.
  winFromEndScreen("dateNow_btn", "date-line-boy-9", 10, "game-won-boy-9");

  // The achievements list from the game-won screen, once the sign-in goes through.
  game.host().gameService().steerSignInFails(false);
  game.tap("pop_up1/ach_btn");
  game.advance(1000);
  shot(game, "achievements-list");
  // The list opened at the sign-in, before the kept unlocks reached the service: shut and opened
  // again, it shows them.
  game.app().pointerDown(640, 400);
  game.app().pointerUp(640, 400);
  game.advance(1000);
  game.tap("pop_up1/ach_btn");
  game.advance(100);
  shot(game, "achievements-list-again");
  return 0;
}

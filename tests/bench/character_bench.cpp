// The conversation engine's work: one tap of a line (from the tap to the next awaited state,
// text layout included), a whole meet played by a bot through the harness, and the copy of the
// dialogue document each character makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "main/Character.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/app/Application.hpp"
#include "platform/display/Clip.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextField.hpp"
#include "support/GameHarness.hpp"

namespace {

using coravelle::Character;
using coravelle::GameCore;
using coravelle::Platform;
using coravelle::test::GameHarness;

class BotCharacter : public Character {
 public:
  BotCharacter() {
    _charGender = "male";
    _charNumber = "1";
  }
  void startMeet() {
    _traceLevel = 1;
    _bckGrnd = GameCore::ingameBg();
    _parent->addChild(_bckGrnd);
    setCharConvImg(1);
    setupLevel(this);
    _target = 2;
  }
  const std::string& correct() const {
    return Levels->field("male", "1", _traceLevel, _traceQno, "correctAnswer");
  }
  bool inLevel() const { return _bckGrnd != nullptr; }
  void updateStatus() override { ++ended; }
  int ended = 0;
};

struct Game {
  Game() {
    harness.boot();
    harness.advance(4500);
    if (!GameCore::_ingameBg) GameCore::_ingameBg = Platform::current().create("IngameBg");
    Character::_parent = std::make_shared<platform::Clip>();
    harness.core().addChild(Character::_parent);
    bot = std::make_shared<BotCharacter>();
  }
  // What the bot taps next: the reply it wants when the replies show (right on odd lines), a
  // rectify reply, else the character bubble.
  std::shared_ptr<platform::DisplayObject> nextTarget() {
    if (harness.findPiece("_playerSpeechBubble")) {
      const bool right = bot->_traceQno % 2 == 1;
      for (int b = 1; b <= 4; ++b) {
        const std::string path = "_playerSpeechBubble/_speechBtn" + std::to_string(b);
        auto field = std::dynamic_pointer_cast<platform::TextField>(harness.findPiece(path + "/_text"));
        if (field && (field->text() == bot->correct()) == right) return harness.findPiece(path);
      }
    }
    if (auto rectify = harness.findPiece("_playerRectfSB/_speechBtn1")) return rectify;
    if (auto next = harness.findPiece("_charSpeechBubble/_nxtBtn")) return next;
    return harness.findPiece("_charSpeechBubble");
  }
  void tap(const platform::DisplayObject& target) {
    const platform::Rect box = target.boundsIn(nullptr);
    auto& stage = harness.stage();
    stage.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    stage.pointerUp(box.x + box.width / 2, box.y + box.height / 2);
    harness.settle();
  }
  GameHarness harness;
  std::shared_ptr<BotCharacter> bot;
};

// One tap of the line flow with warm caches: the reply bubble, the answer, the rectify step.
void BM_CharacterLineTap(benchmark::State& state) {
  Game game;
  game.bot->startMeet();
  for (auto _ : state) {
    state.PauseTiming();
    if (game.harness.findPiece("_popUp") || !game.bot->inLevel()) {
      game.harness.playPopupToEnd();
      game.bot->startMeet();
    }
    auto target = game.nextTarget();
    state.ResumeTiming();
    game.tap(*target);
  }
}
BENCHMARK(BM_CharacterLineTap)->Unit(benchmark::kMicrosecond);

// A whole meet: set-up, five lines with rectify steps, the popup to its end, updateStatus.
void BM_CharacterWholeMeet(benchmark::State& state) {
  Game game;
  for (auto _ : state) {
    const int before = game.bot->ended;
    game.bot->startMeet();
    while (!game.harness.findPiece("_popUp")) game.tap(*game.nextTarget());
    game.harness.playPopupToEnd();
    if (game.bot->ended != before + 1) state.SkipWithError("the meet did not end");
  }
}
BENCHMARK(BM_CharacterWholeMeet)->Unit(benchmark::kMillisecond);

// What each character object costs in content: its own copy of the parsed document.
void BM_CharacterContentCopy(benchmark::State& state) {
  const auto shipped = coravelle::DialogueContent::fromFile(
      std::string(CORAVELLE_RESOURCE_DIR) + "/" + std::string(coravelle::DialogueContent::kRelativePath));
  for (auto _ : state) benchmark::DoNotOptimize(std::make_shared<const coravelle::DialogueContent>(shipped));
}
BENCHMARK(BM_CharacterContentCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

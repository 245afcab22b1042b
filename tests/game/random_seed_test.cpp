// The setting random.seed: a fixed seed makes the reply layouts repeat from run to run, in the
// order the end-to-end playthrough foresees them (tests/e2e/plan_tool.cpp draws them the same
// way); 0, as shipped, leaves the window game to the system's seed; a seed out of its range is
// refused at start-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main/Character.hpp"
#include "main/CharacterLayout.hpp"
#include "main/CharacterSelection.hpp"
#include "main/DialogueContent.hpp"
#include "main/GameCore.hpp"
#include "platform/random/RandomSource.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/settings/SettingsError.hpp"
#include "platform/text/SimpleHtml.hpp"
#include "support/GameHarness.hpp"
#include "support/StageDriver.hpp"

namespace coravelle {
namespace {

using test::GameHarness;

GameHarness::Options withSeed(const std::string& seed, bool drawServices = false) {
  GameHarness::Options options;
  options.settings = R"({"random": {"seed": )" + seed + "}}";
  options.drawServices = drawServices;
  return options;
}

// The buttons of the correct reply that a fixed seed foresees for the first `lines` lines.
std::vector<int> foreseen(std::uint64_t seed, int lines) {
  platform::SeededRandomSource random(seed);
  std::vector<int> buttons;
  for (int line = 0; line < lines; ++line) buttons.push_back(correctReplyButton(drawInRange(random, 1, 4)));
  return buttons;
}

// Levi's meet played through, every line answered right: the button that showed the correct
// reply on each line.
std::vector<int> meetButtons(std::uint64_t seed) {
  GameHarness game(withSeed(std::to_string(seed)));
  game.boot();
  game.advance(4500);
  auto tap = [&game](std::string_view path) {
    std::shared_ptr<platform::DisplayObject> target;
    if (GameCore::instance() && game.core()._charSel)
      for (const auto& screen : game.core()._charSel->children())
        if (auto* laid = dynamic_cast<platform::Container*>(screen.get()))
          if (auto found = laid->find(path)) target = found;
    if (!target) target = game.find(path);
    test::tapObject(game.stage(), *target, path);
    game.settle();
  };
  tap("playBtn");
  game.type("name_mc/_nameBox", "Robin");
  tap("_maleBtn");
  tap("_startDatingBtn");
  tap("_CharSel/_male9");
  tap("_meetBtn");
  tap("_welcomeTxt");

  const auto content = DialogueContent::fromFile(
      (std::filesystem::path(CORAVELLE_RESOURCE_DIR) / DialogueContent::kRelativePath).string());
  const Character& levi = *game.core()._charSel->currentCharacter();
  std::vector<int> buttons;
  for (int line = 1; line <= 5; ++line) {
    auto field = [&](const char* name) {
      return replacePlayerName(content.field("male", "9", 1, line, name), GameCore::_playerName);
    };
    EXPECT_EQ(levi._traceQno, line);
    if (!field("question").empty()) game.tapCharacterBubble();
    const std::vector<std::string> shown = game.replyTexts();
    const std::string correct = platform::plainText(platform::parseSimpleHtml(field("correctAnswer")));
    int button = 0;
    for (std::size_t b = 0; b < shown.size(); ++b)
      if (shown[b] == correct) button = static_cast<int>(b) + 1;
    buttons.push_back(button);
    game.answerReply(field("correctAnswer"), true);
    if (!field("charCResponse").empty()) game.tapCharacterBubble();
  }
  EXPECT_TRUE(game.findPiece("_popUp")) << "the meet did not end on its fifth line";
  return buttons;
}

TEST(RandomSeed, AFixedSeedGivesTheSameLayoutsTwiceAndTheForeseenOnes) {
  for (const std::uint64_t seed : {12345u, 987654321u}) {
    SCOPED_TRACE(seed);
    const std::vector<int> first = meetButtons(seed);
    EXPECT_EQ(first, meetButtons(seed));
    EXPECT_EQ(first, foreseen(seed, 5));
  }
  // The two seeds foresee different meets, so the seed is what decides.
  EXPECT_NE(foreseen(12345, 5), foreseen(987654321, 5));
}

TEST(RandomSeed, TheWindowGameDrawsFromTheFixedSeedOrElseFromTheSystem) {
  // The window game's source (not the tests' scripted one): the seed's numbers, in order.
  const std::uint64_t seed = 4242;
  GameHarness fixed(withSeed(std::to_string(seed), true));
  platform::SeededRandomSource expected(seed);
  for (int draw = 0; draw < 8; ++draw) EXPECT_EQ(fixed.host().random().next(), expected.next()) << draw;

  // Shipped, the seed is 0: two launches draw differently.
  const auto shipped =
      platform::Settings::load(std::filesystem::path(CORAVELLE_RESOURCE_DIR) / "config" / "settings.json");
  EXPECT_EQ(shipped.number("random.seed"), 0);
  GameHarness one(withSeed("0", true)), other(withSeed("0", true));
  std::vector<double> a, b;
  for (int draw = 0; draw < 8; ++draw) {
    a.push_back(one.host().random().next());
    b.push_back(other.host().random().next());
  }
  EXPECT_NE(a, b);
}

TEST(RandomSeed, ASeedOutOfItsRangeIsRefusedAtStartUp) {
  for (const char* seed : {"-1", "1.5", "\"7\"", "true", "18014398509481984", "1e300"}) {
    SCOPED_TRACE(seed);
    EXPECT_THROW(GameHarness game(withSeed(seed)), platform::SettingsError);
  }
  // The top of the range is a seed like any other.
  GameHarness top(withSeed("9007199254740992"));
  platform::SeededRandomSource expected(std::uint64_t{1} << 53);
  EXPECT_EQ(top.host().random().next(), expected.next());
}

}  // namespace
}  // namespace coravelle

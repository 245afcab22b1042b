// The conversation engine's tables that need no screen: the text offsets by height, the name
// placeholder and the random source behind the reply layouts.
#include <gtest/gtest.h>

#include <set>

#include "main/CharacterLayout.hpp"
#include "platform/random/RandomSource.hpp"

namespace coravelle {
namespace {

TEST(CharacterTables, ReplyOffsetsAtTheirBoundaries) {
  struct Case {
    double height;
    double first, others;
  };
  // Both columns step from -12 through -20 to -40, but button 1 reaches -20 at 38 while buttons 2
  // to 4 wait until 38.85. So a height of 38.84 must give -20 for button 1 and still -12 for the
  // others.
  const Case cases[] = {{0, -12, -12},     {37.99, -12, -12}, {38, -20, -12}, {38.84, -20, -12},
                        {38.85, -20, -20}, {49.99, -20, -20}, {50, -40, -40}, {80, -40, -40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_EQ(replyTextOffset(1, c.height), c.first);
    for (int button = 2; button <= 4; ++button) EXPECT_EQ(replyTextOffset(button, c.height), c.others);
  }
}

TEST(CharacterTables, RectifyOffsetsAtTheirBoundaries) {
  // The offset does not move in one direction: it goes from -12 to -20 at 32, back to -12 at 49,
  // then to -40 at 53.
  const std::pair<double, double> cases[] = {{31, -12}, {31.99, -12}, {32, -20},   {48, -20}, {48.99, -20},
                                             {49, -12}, {50, -12},    {52.9, -12}, {53, -40}, {70, -40}};
  for (const auto& [height, offset] : cases) EXPECT_EQ(rectifyTextOffset(height), offset) << height;
}

TEST(CharacterTables, EveryPlaceholderIsReplacedWhateverItsCapitals) {
  EXPECT_EQ(replacePlayerName("Hi PLAYER NAME, or is it Player name? player nAmE!", "Ana"),
            "Hi Ana, or is it Ana? Ana!");
  EXPECT_EQ(replacePlayerName("player name", "Ana"), "Ana");
  EXPECT_EQ(replacePlayerName("A text without it – café", "Ana"), "A text without it – café");
  // Near misses stay untouched: the two words must be whole and parted by exactly one space.
  EXPECT_EQ(replacePlayerName("player  name, playername, player nam", "Ana"),
            "player  name, playername, player nam");
  // A name that holds the placeholder itself is not replaced again.
  EXPECT_EQ(replacePlayerName("player name player name", "player name"), "player name player name");
}

TEST(CharacterTables, LayoutsPutEachReplyOnOneButton) {
  // The set drops repeats, so a button named twice in a layout would leave fewer than 4 entries.
  for (const auto& layout : kReplyLayouts) EXPECT_EQ(std::set<int>(layout.begin(), layout.end()).size(), 4u);
}

TEST(RandomSource, SeededDrawsRepeatAndStayBelowOne) {
  platform::SeededRandomSource a(7), b(7);
  for (int i = 0; i < 10000; ++i) {
    const double x = a.next();
    EXPECT_EQ(x, b.next());
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 1);
  }
}

TEST(RandomSource, ScriptedDrawsComeFirstAndAreClamped) {
  platform::ScriptedRandomSource source(3);
  source.push(0.25);
  // A draw must stay below 1, so this one has to come out lowered, while the -2 after it comes out
  // as exactly 0.
  source.push(1.0);
  source.push(-2);
  EXPECT_EQ(source.next(), 0.25);
  EXPECT_LT(source.next(), 1.0);
  EXPECT_EQ(source.next(), 0.0);
  EXPECT_EQ(source.pending(), 0u);
  // With the script used up, the next draw equals the first of a fresh source with seed 3, so
  // scripted draws must not advance the seeded sequence.
  platform::SeededRandomSource same(3);
  EXPECT_EQ(source.next(), same.next());
}

}  // namespace
}  // namespace coravelle

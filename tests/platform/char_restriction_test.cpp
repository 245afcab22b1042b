/*
 * Checks how CharRestriction filters typed text by a pattern of characters and ranges, through a
 * table whose rows each run as a separate test, and then through its answers for single
 * characters.
 */
#include <gtest/gtest.h>

#include "platform/text/CharRestriction.hpp"

namespace platform {
namespace {

struct RestrictCase {
  const char* pattern;
  const char* typed;
  const char* kept;
};

class CharRestrictionFilter : public ::testing::TestWithParam<RestrictCase> {};

TEST_P(CharRestrictionFilter, KeepsOnlyAllowedCharacters) {
  const auto& c = GetParam();
  EXPECT_EQ(CharRestriction(c.pattern).filter(c.typed), c.kept) << "pattern " << c.pattern;
}

// A caret switches from allowing to excluding: ^0-9 keeps all but digits, and a-z^q keeps the
// lower-case letters without q. A backslash makes the next character literal, so a hyphen or caret
// can be listed. The reversed range z-a acts like a-z: it keeps m and drops Z. An empty pattern
// keeps everything.
INSTANTIATE_TEST_SUITE_P(Cases, CharRestrictionFilter,
                         ::testing::Values(
                             // The name box: letters and the blank only.
                             RestrictCase{"A-Za-z ", "Ann-Marie O'Neil 3rd!", "AnnMarie ONeil rd"},
                             RestrictCase{"A-Za-z ", "  ", "  "}, RestrictCase{"A-Za-z ", "Zo\u00EB", "Zo"},
                             RestrictCase{"", "any thing 123 \u00E9", "any thing 123 \u00E9"},
                             RestrictCase{"^0-9", "a1b2c3", "abc"}, RestrictCase{"a-z^q", "quick", "uick"},
                             RestrictCase{"0-9\\-", "12-34+5", "12-345"}, RestrictCase{"\\^a", "a^b", "a^"},
                             RestrictCase{"z-a", "mZ", "m"},
                             RestrictCase{"\u00E0-\u00FF", "caf\u00E9", "\u00E9"}));

TEST(CharRestriction, AllowsAnswersPerCharacter) {
  const CharRestriction name("A-Za-z ");
  EXPECT_TRUE(name.allows(U'A'));
  EXPECT_TRUE(name.allows(U'z'));
  EXPECT_TRUE(name.allows(U' '));
  EXPECT_FALSE(name.allows(U'@'));
  EXPECT_FALSE(name.allows(U'['));  // between the two ranges
  EXPECT_FALSE(name.allowsAll());
  // A default-constructed restriction restricts nothing, like the empty pattern above.
  EXPECT_TRUE(CharRestriction().allowsAll());
}

}  // namespace
}  // namespace platform

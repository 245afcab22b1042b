/*
 * Runs the dialogue checker over one valid document and over variants of it that are broken on
 * purpose. Each fault case loads a fresh copy of the document, applies its text edits in order,
 * then hands the result to checkDialogueText. The faults that come back must all belong to the
 * expected rule, and at least one must name the expected character, level and line. This works
 * only while the unedited document gives no faults, which a test of its own confirms. The last two
 * tests cover text that has to be accepted and the wording of a reported fault.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ContentChecker.hpp"

namespace coravelle {
namespace {

// A document that passes every rule: male 1's meet and date, with plain stand-in texts. Each
// fault case below makes one edit to it.
std::string goodDocument() {
  // Binary mode keeps the bytes as they are on disk, which matters because some edits search for
  // text that spans a line break and spell it as a bare newline. A file that cannot be opened
  // gives an empty string here, and the fault cases then stop at their first edit.
  std::ifstream in(std::string(CORAVELLE_TEST_DATA) + "/content/good_male1.xml", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searching for a wrapped text matches a whole section, so "Date 4: pleased" cannot match inside a
// longer value that merely contains it. The text is not escaped, so it must not contain the
// closing bracket sequence itself.
std::string cdata(const std::string& text) {
  return "<![CDATA[" + text + "]]>";
}

// Edits of one case run in sequence, each on the result of the one before, so a later search text
// must still exist after the earlier replacements.
struct Edit {
  std::string find;  // must occur in the document
  std::string replace;
  // The "date missing" case needs this: it renumbers every line of level 3 to level 4. Changing
  // only the first would leave the rest of the date in place.
  bool everywhere = false;  // every occurrence, else the first
};

// One row of the table: how to break the document, and where and under which rule the checker must
// report it.
struct FaultCase {
  const char* name;
  std::vector<Edit> edits;
  // Every fault reported for the case must carry this rule, not just the one at the expected
  // place.
  const char* rule;
  // Either "document", for a fault that belongs to no character, or sex and number as the document
  // spells them: the row with sex "Male" expects "Male 2", not "male 2".
  const char* character;
  // Zero when the fault concerns the character or the document as a whole, as with a character
  // listed twice.
  int level;
  int line;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. The tests themselves are numbered by their position in the table, as no name
// generator is given, and this is what puts the readable name beside the number.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

// Gives one indented line per fault for failure messages, and an empty string when there are none.
std::string describe(const std::vector<ContentFault>& faults) {
  std::string out;
  for (const auto& f : faults) out += "  " + f.text() + "\n";
  return out;
}

// The baseline for the table below: a fault in the unedited document would turn up in the edited
// copies too and fail cases that have nothing to do with it.
TEST(ContentChecker, TheGoodDocumentPasses) {
  const auto faults = checkDialogueText(goodDocument());
  EXPECT_TRUE(faults.empty()) << describe(faults);
}

// Holds no state; it only ties the FaultCase parameter to the test, and each run builds its own
// document.
class ContentCheckerFault : public ::testing::TestWithParam<FaultCase> {};

// Checks two things: that the edit triggers the rule at the right place, and that it triggers no
// other rule.
TEST_P(ContentCheckerFault, IsCaughtWhereItIs) {
  const FaultCase& c = GetParam();
  std::string doc = goodDocument();
  for (const Edit& e : c.edits) {
    auto at = doc.find(e.find);
    // Stops the test when the search text is absent. Without this, a change to the data file could
    // leave a case checking an unedited document.
    ASSERT_NE(at, std::string::npos) << "the edit does not apply: " << e.find;
    do {
      doc.replace(at, e.find.size(), e.replace);
      // The search resumes after the inserted text, so a replacement that contains its own search
      // text is not matched again and the loop ends.
      at = doc.find(e.find, at + e.replace.size());
    } while (e.everywhere && at != std::string::npos);
  }

  const auto faults = checkDialogueText(doc);
  // An empty result has to stop here with a clear message, since the loop below would then check
  // nothing.
  ASSERT_FALSE(faults.empty()) << "not caught";
  bool found = false;
  for (const auto& f : faults) {
    // Several faults of the same rule are acceptable, but a fault of any other rule fails the
    // case. A new edit must therefore leave everything else in the document valid.
    EXPECT_EQ(f.rule, c.rule) << "a fault of another rule as well:\n" << describe(faults);
    // Character, level and line must match within a single fault; a match spread over two faults
    // does not count.
    found = found || (f.character == c.character && f.level == c.level && f.line == c.line);
  }
  EXPECT_TRUE(found) << "not reported at " << c.character << " level " << c.level << " line " << c.line
                     << ":\n"
                     << describe(faults);
}

// These two are whole elements, tags included, for cases that change the markup around a text or
// move the element. They must match the data file character for character.
const std::string kMeet3Option2 = "<option2>" + cdata("Meet 3: a boastful reply") + "</option2>";
const std::string kDate4Option2 = "<option2>" + cdata("Date 4: a boastful reply") + "</option2>";

INSTANTIATE_TEST_SUITE_P(
    OneFaultEach, ContentCheckerFault,
    ::testing::Values(
        FaultCase{"truncated", {{"</Levels>", ""}}, "parse", "document", 0, 0},
        FaultCase{"comment", {{"<Levels>", "<Levels><!-- note -->"}}, "form", "document", 0, 0},
        FaultCase{"declaration", {{"<Levels>", "<?xml version=\"1.0\"?><Levels>"}}, "form", "document", 0, 0},
        FaultCase{"plain text, not CDATA",
                  {{kMeet3Option2, "<option2>Meet 3: a boastful reply</option2>"}},
                  "form",
                  "male 1",
                  1,
                  3},
        FaultCase{
            "two sections",
            {{kMeet3Option2, "<option2>" + cdata("Meet 3: a boastful") + cdata(" reply") + "</option2>"}},
            "form",
            "male 1",
            1,
            3},
        FaultCase{"unknown character",
                  {{"<Char sex=\"male\" no=\"1\">",
                    "<Char sex=\"male\" no=\"11\"></Char><Char sex=\"male\" no=\"1\">"}},
                  "character",
                  "male 11",
                  0,
                  0},
        FaultCase{"sex in capitals",
                  {{"<Char sex=\"male\" no=\"1\">",
                    "<Char sex=\"Male\" no=\"2\"></Char><Char sex=\"male\" no=\"1\">"}},
                  "character",
                  "Male 2",
                  0,
                  0},
        FaultCase{"character twice",
                  {{"</Levels>", "<Char sex=\"male\" no=\"1\"></Char></Levels>"}},
                  "character",
                  "male 1",
                  0,
                  0},
        FaultCase{"chat for a character without one",
                  {{"</Char>", "<level no=\"2\" qno=\"1\"></level></Char>"}},
                  "levels",
                  "male 1",
                  0,
                  0},
        FaultCase{"date missing", {{"<level no=\"3\"", "<level no=\"4\"", true}}, "levels", "male 1", 3, 0},
        FaultCase{"leading zero",
                  {{"<level no=\"3\" qno=\"7\">", "<level no=\"3\" qno=\"07\">"}},
                  "line-numbers",
                  "male 1",
                  3,
                  7},
        FaultCase{"duplicate line",
                  {{"<level no=\"3\" qno=\"7\">", "<level no=\"3\" qno=\"6\">"}},
                  "line-numbers",
                  "male 1",
                  3,
                  6},
        FaultCase{"line beyond the end",
                  {{"<level no=\"1\" qno=\"5\">", "<level no=\"1\" qno=\"6\">"}},
                  "line-numbers",
                  "male 1",
                  1,
                  6},
        FaultCase{"fields swapped",
                  {{"<option1>" + cdata("Date 4: a rude reply") + "</option1>\n      " + kDate4Option2,
                    kDate4Option2 + "\n      <option1>" + cdata("Date 4: a rude reply") + "</option1>"}},
                  "field-order",
                  "male 1",
                  3,
                  4},
        FaultCase{
            "field missing", {{"<question>" + cdata("") + "</question>", ""}}, "field-order", "male 1", 1, 1},
        FaultCase{"win text off the last line",
                  {{"<end>" + cdata("no") + "</end>\n    </level>\n    <level no=\"1\" qno=\"5\">",
                    "<end>" + cdata("no") + "</end><wintext>" + cdata("Meet won: too early now") +
                        "</wintext>\n    </level>\n    <level no=\"1\" qno=\"5\">"}},
                  "field-order",
                  "male 1",
                  1,
                  4},
        FaultCase{"end yes too early",
                  {{"<end>" + cdata("no") + "</end>", "<end>" + cdata("yes") + "</end>"}},
                  "end",
                  "male 1",
                  1,
                  1},
        FaultCase{"end in capitals",
                  {{"<end>" + cdata("no") + "</end>", "<end>" + cdata("No") + "</end>"}},
                  "end",
                  "male 1",
                  1,
                  1},
        FaultCase{"last line not yes",
                  {{"<end>" + cdata("yes") + "</end>", "<end>" + cdata("no") + "</end>"}},
                  "end",
                  "male 1",
                  1,
                  5},
        FaultCase{
            "empty win text", {{cdata("Meet won: a lovely time"), cdata("")}}, "win-lose", "male 1", 1, 5},
        FaultCase{
            "empty lose text", {{cdata("Date lost: no spark"), cdata("")}}, "win-lose", "male 1", 3, 10},
        FaultCase{
            "empty reply", {{cdata("Date 4: a cold reply"), cdata("")}}, "replies-filled", "male 1", 3, 4},
        FaultCase{"replies alike ignoring case and blanks",
                  {{cdata("Date 4: a boastful reply"), cdata("  date 4: THE RIGHT REPLY ")}},
                  "replies-differ",
                  "male 1",
                  3,
                  4},
        FaultCase{"second make-amends alone empty",
                  {{cdata("Date 4: sorry, second try"), cdata("")}},
                  "make-amends",
                  "male 1",
                  3,
                  4},
        FaultCase{"make-amends answer alone empty",
                  {{cdata("Date 10: forgiven"), cdata("")}},
                  "make-amends",
                  "male 1",
                  3,
                  10},
        FaultCase{"answer to a wrong reply empty",
                  {{cdata("Meet 2: put off"), cdata("")}},
                  "responses",
                  "male 1",
                  1,
                  2},
        FaultCase{"answer to the right reply blank",
                  {{cdata("Meet 2: pleased"), cdata("  ")}},
                  "responses",
                  "male 1",
                  1,
                  2},
        FaultCase{"one more empty question",
                  {{cdata("Meet 2: a question?"), cdata("")}},
                  "empty-questions",
                  "male 1",
                  1,
                  0},
        FaultCase{"opens with the character",
                  {{"<question>" + cdata("") + "</question>",
                    "<question>" + cdata("Meet 1: a question?") + "</question>"},
                   {cdata("Meet 2: a question?"), cdata("")}},
                  "opening",
                  "male 1",
                  1,
                  1},
        FaultCase{"question too long",
                  {{cdata("Date 4: a question?"), cdata(std::string(127, 'q'))}},
                  "length",
                  "male 1",
                  3,
                  4},
        FaultCase{
            "reply too short", {{cdata("Date 4: a rude reply"), cdata("Rude")}}, "length", "male 1", 3, 4},
        FaultCase{"reply too long, counted in characters",
                  {{cdata("Date 4: a rude reply"), cdata(std::string(99, 'r') + "……")}},
                  "length",
                  "male 1",
                  3,
                  4},
        FaultCase{"win text too short",
                  {{cdata("Date won: a lovely time"), cdata("Won: lovely time")}},
                  "length",
                  "male 1",
                  3,
                  10},
        FaultCase{"lose text too long",
                  {{cdata("Date lost: no spark"), cdata(std::string(42, 'l'))}},
                  "length",
                  "male 1",
                  3,
                  10},
        FaultCase{"double underscore",
                  {{cdata("Date 4: pleased"), cdata("Date 4: so__pleased")}},
                  "underscores",
                  "male 1",
                  3,
                  4},
        FaultCase{
            "tag", {{cdata("Date 4: pleased"), cdata("Date 4: <b>pleased</b>")}}, "markup", "male 1", 3, 4},
        FaultCase{"angle bracket",
                  {{cdata("Date 4: pleased"), cdata("Date 4: pleased >")}},
                  "markup",
                  "male 1",
                  3,
                  4},
        FaultCase{"entity",
                  {{cdata("Date 4: pleased"), cdata("Date 4: pleased &amp; happy")}},
                  "markup",
                  "male 1",
                  3,
                  4},
        FaultCase{"numeric entity",
                  {{cdata("Date 4: pleased"), cdata("Date 4: pleased &#8217;")}},
                  "markup",
                  "male 1",
                  3,
                  4},
        FaultCase{"letter outside the set",
                  {{cdata("Date 4: pleased"), cdata("Date 4: na\xC3\xAFve")}},
                  "characters",
                  "male 1",
                  3,
                  4},
        FaultCase{"broken UTF-8",
                  {{cdata("Date 4: pleased"), cdata("Date 4: \xC3")}},
                  "characters",
                  "male 1",
                  3,
                  4},
        FaultCase{"placeholder in a question",
                  {{cdata("Date 4: a question?"), cdata("Date 4: player name?")}},
                  "placeholder",
                  "male 1",
                  3,
                  4},
        FaultCase{"placeholder in capitals",
                  {{cdata("Date 4: the right reply"), cdata("Date 4: Player Name, hi")}},
                  "placeholder",
                  "male 1",
                  3,
                  4}));

// The counterpart to the markup, characters, placeholder and length rows: near neighbours of those
// faults that must be let through.
TEST(ContentChecker, ABareAmpersandAndTheAllowedTypographyPass) {
  std::string doc = goodDocument();
  const std::string from = cdata("Date 4: pleased");
  // The ampersand is followed by a blank, so it does not form an entity, and the placeholder is in
  // lower case in a field other than the question. If the search text were missing, replace would
  // throw and fail the test.
  doc.replace(doc.find(from), from.size(), cdata("Fish & chips – “yes”, ‘no’… it’s a café, player name"));
  // A hundred characters is within the limit for a reply, though it takes more bytes.
  const std::string reply = cdata("Date 4: a rude reply");
  // 98 letters and two ellipses are exactly 100 characters but 104 bytes in UTF-8, so a checker
  // that counted bytes would reject this reply. One more letter gives the failing row in the
  // table.
  doc.replace(doc.find(reply), reply.size(), cdata(std::string(98, 'r') + "……"));
  const auto faults = checkDialogueText(doc);
  EXPECT_TRUE(faults.empty()) << describe(faults);
}

TEST(ContentChecker, AFaultLineNamesCharacterLevelLineAndRule) {
  // The values are given by position: character, level, line, rule, message. The expected text
  // shows that level 2 is spelled out as "chat (level 2)" and that the rule stands in square
  // brackets before the message.
  const ContentFault f{"female 6", 2, 4, "length", "option2 is 104 characters, allowed 5 to 100"};
  EXPECT_EQ(f.text(),
            "female 6, chat (level 2), line 4: [length] option2 is 104 characters, allowed 5 to 100");
}

}  // namespace
}  // namespace coravelle

// The shipped dialogue document: it passes the content checker, and holds what the game and
// its writers promise about it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "main/DialogueContent.hpp"
#include "support/ContentChecker.hpp"

namespace coravelle {
namespace {

// The path comes from the constant in DialogueContent, so the tests follow if the document is
// moved and the constant changed with it.
const std::string kShipped =
    std::string(CORAVELLE_RESOURCE_DIR) + "/" + std::string(DialogueContent::kRelativePath);

// Parses the document once for the whole suite and shares it between the tests. It is handed out
// as const, so no test can change what the next one sees.
class ShippedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { content_ = new DialogueContent(DialogueContent::fromFile(kShipped)); }
  static void TearDownTestSuite() {
    // The fixture owns the object. Clearing the pointer leaves a clean start if the suite is set
    // up again, as happens when GoogleTest repeats a run.
    delete content_;
    content_ = nullptr;
  }
  // Valid only between the set-up and the tear-down of the suite, as it dereferences the pointer
  // without a check.
  static const DialogueContent& content() { return *content_; }

 private:
  static inline const DialogueContent* content_ = nullptr;
};

TEST_F(ShippedContent, PassesTheChecker) {
  // Checks the content as already parsed, where the fault cases of the checker's own tests start
  // from raw text.
  const auto faults = checkDialogueContent(content());
  std::string all;
  for (const auto& f : faults) all += "  " + f.text() + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// Spot checks that the cast is present. Only the first pair names its type; the compiler takes the
// element type of the list from it.
TEST_F(ShippedContent, HoldsTheWrittenCharacters) {
  // Every character is checked in full above.
  for (const auto& [sex, no] : {std::pair{"male", "1"},
                                {"male", "2"},
                                {"male", "3"},
                                {"male", "4"},
                                {"male", "5"},
                                {"male", "6"},
                                {"male", "7"},
                                {"male", "8"},
                                {"male", "9"},
                                {"male", "10"},
                                {"female", "1"},
                                {"female", "2"},
                                {"female", "3"},
                                {"female", "4"},
                                {"female", "5"},
                                {"female", "6"}}) {
    // The first line of the meet and the last line of the date are sampled, so a character cut
    // short at either end is noticed.
    EXPECT_FALSE(content().field(sex, no, 1, 1, "correctAnswer").empty()) << sex << " " << no;
    EXPECT_FALSE(content().field(sex, no, 3, 10, "wintext").empty()) << sex << " " << no;
  }
  EXPECT_FALSE(content().field("male", "6", 2, 7, "losetext").empty());
  for (const char* no : {"7", "8", "9", "10"})
    EXPECT_FALSE(content().field("male", no, 2, 7, "losetext").empty()) << no;
  EXPECT_FALSE(content().field("female", "6", 2, 7, "losetext").empty());
}

// Julian's date is the one level whose lose text is written before its win text.
TEST_F(ShippedContent, JuliansLastDateLineReadsBothTextsThoughLoseComesFirst) {
  // Collects the field names in stored order, since a lookup by name cannot show which of the two
  // texts came first.
  std::vector<std::string> order;
  for (const auto& character : content().characters())
    if (character.sex == "male" && character.no == "7")
      for (const auto& line : character.lines)
        if (line.level == "3" && line.qno == "10")
          for (const auto& field : line.fields) order.push_back(field.name);
  // Has to stop the test on a mismatch, because the checks below index positions 11 and 12, the
  // last two of the 13. If the line were not found, the list would be empty.
  ASSERT_EQ(order.size(), 13u);
  EXPECT_EQ(order[11], "losetext");
  EXPECT_EQ(order[12], "wintext");
  EXPECT_EQ(content().field("male", "7", 3, 10, "wintext"), "Julian kept the front row for you");
  EXPECT_EQ(content().field("male", "7", 3, 10, "losetext"), "The lanterns went out on Julian.");
}

TEST_F(ShippedContent, EndReadsPlainlyWhereTheSectionHasABlankBeforeIt) {
  // The comparison is exact, so a blank kept from outside the section, giving " no", would fail.
  EXPECT_EQ(content().field("male", "1", 1, 1, "end"), "no");
  EXPECT_EQ(content().field("male", "6", 2, 6, "end"), "no");
  EXPECT_EQ(content().field("male", "6", 2, 7, "end"), "yes");
  for (const char* no : {"2", "4", "5"}) EXPECT_EQ(content().field("male", no, 3, 10, "end"), "yes") << no;
}

// Looking up a level or line that does not exist gives an empty string, not an error. An empty
// result alone therefore does not tell a missing line from an empty field.
TEST_F(ShippedContent, LevelsACharacterLacksReadEmpty) {
  for (const char* field : {"question", "correctAnswer", "charCResponse", "end", "wintext"}) {
    EXPECT_EQ(content().field("male", "1", 2, 1, field), "") << field;    // no chat
    EXPECT_EQ(content().field("female", "1", 1, 6, field), "") << field;  // a meet has five lines
  }
}

TEST_F(ShippedContent, TheLastDateLineOfEvaEndsWithoutASecondChance) {
  for (const char* field : {"rectResponse1", "rectResponse2", "charRectResponse"})
    EXPECT_EQ(content().field("female", "1", 3, 10, field), "") << field;
  // A filled answer here proves that the line exists, so the three empty results above are truly
  // empty fields and not failed lookups.
  EXPECT_FALSE(content().field("female", "1", 3, 10, "charWResponse").empty());
}

// The name placeholder per field, and the fields that hold an underscore.
struct FieldTally {
  // Occurrences per field name. A field that never holds the placeholder gets no entry, so a
  // comparison with an expected map also fails when the placeholder turns up in a new field.
  std::map<std::string, int> placeholders;
  // Counts fields, not characters: a value with two underscores adds one.
  int underscores = 0;
};

// Walks every field of every line once; two tests use the result, one for where the placeholder
// stands and one for the exact numbers.
FieldTally tallyFields(const DialogueContent& content) {
  FieldTally tally;
  for (const auto& character : content.characters())
    for (const auto& line : character.lines)
      for (const auto& field : line.fields) {
        std::string lower = field.value;
        // Lowers only A to Z, so the bytes of typographic characters in UTF-8 stay untouched and
        // the locale plays no part. "Player Name" is thus counted like "player name".
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (auto at = lower.find("player name"); at != std::string::npos;
             at = lower.find("player name", at + 1))
          ++tally.placeholders[field.name];
        if (field.value.find('_') != std::string::npos) ++tally.underscores;
      }
  return tally;
}

// The name placeholder stands only in fields the engine shows with the player's name.
TEST_F(ShippedContent, PlaceholderStandsWhereTheEngineReplacesIt) {
  // The tally ignores case, so a placeholder in capitals in a field outside the list fails here as
  // well.
  const FieldTally tally = tallyFields(content());
  for (const auto& [field, count] : tally.placeholders)
    EXPECT_TRUE(field == "correctAnswer" || field == "option1" || field == "option2" || field == "option3" ||
                field == "charCResponse" || field == "charRectResponse")
        << field << " holds the placeholder " << count << " times";
}

// Blake's two ampersands are the only ones: a right reply that holds one must still count as
// right when tapped, and anywhere else an ampersand is more likely a slip of the pen.
TEST_F(ShippedContent, TheBareAmpersandStandsOnlyInBlakesTwoFields) {
  std::vector<std::string> found;
  for (const auto& character : content().characters())
    for (const auto& line : character.lines)
      for (const auto& field : line.fields)
        if (field.value.find('&') != std::string::npos)
          found.push_back(character.sex + " " + character.no + " " + line.level + "/" + line.qno + " " +
                          field.name);
  EXPECT_EQ(found, (std::vector<std::string>{"male 3 1/5 correctAnswer", "male 3 3/3 charCResponse"}));
}

// The figures of the finished document, all sixteen characters.
TEST_F(ShippedContent, TheWholeDocumentHoldsItsFigures) {
  std::vector<std::string> order;
  for (const auto& character : content().characters()) order.push_back(character.sex + " " + character.no);
  std::vector<std::string> cast;
  for (int no = 1; no <= 10; ++no) cast.push_back("male " + std::to_string(no));
  for (int no = 1; no <= 6; ++no) cast.push_back("female " + std::to_string(no));
  // Comparing the full sequence catches a missing, repeated or misplaced character, which a count
  // of sixteen would not.
  EXPECT_EQ(order, cast) << "the characters in document order";

  std::map<std::string, int> lines, emptyQuestions, ends;
  for (const auto& character : content().characters()) {
    std::string previous;  // the lines of a character run meet, chat, date, each from line 1
    for (const auto& line : character.lines) {
      // The keys are compared as text, so single digits are padded: "3/9" would sort after "3/10",
      // but "3/09" sorts before it.
      const std::string key = line.level + "/" + (line.qno.size() == 1 ? "0" : "") + line.qno;
      // Strictly less, so a repeated line fails as well as one out of order. The empty starting
      // value sorts before any key.
      EXPECT_LT(previous, key) << character.sex << " " << character.no << ": line " << line.qno
                               << " of level " << line.level << " is out of order";
      previous = key;
      ++lines[line.level];
      for (const auto& field : line.fields) {
        if (field.name == "question" && field.value.empty()) ++emptyQuestions[line.level];
        if (field.name == "end") ++ends[field.value];
      }
    }
  }
  // Sixteen meets of 5 lines make 80, six chats of 7 make 42 and sixteen dates of 10 make 160, 282
  // lines in all.
  EXPECT_EQ(lines, (std::map<std::string, int>{{"1", 80}, {"2", 42}, {"3", 160}}));
  EXPECT_EQ(emptyQuestions, (std::map<std::string, int>{{"1", 28}, {"2", 20}, {"3", 49}}));
  // 244 and 38 add up to the same 282 lines. The 38 are the last lines of the 16 meets, 6 chats
  // and 16 dates. Any other spelling of the value would appear as a third key and fail.
  EXPECT_EQ(ends, (std::map<std::string, int>{{"no", 244}, {"yes", 38}}));

  const FieldTally tally = tallyFields(content());
  EXPECT_EQ(tally.placeholders, (std::map<std::string, int>{{"correctAnswer", 8},
                                                            {"option1", 4},
                                                            {"option2", 1},
                                                            {"option3", 2},
                                                            {"charCResponse", 17},
                                                            {"charRectResponse", 1}}));
  EXPECT_EQ(tally.underscores, 3) << "fields holding a single underscore";

  // Five `end` elements carry a blank before their section and still read plainly.
  std::ifstream in(kShipped, std::ios::binary);
  // Reads the raw file again, because the parsed values no longer show a blank that stood outside
  // the section.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int blankBeforeSection = 0;
  for (auto at = text.find("<end>"); at != std::string::npos; at = text.find("<end>", at + 1)) {
    const auto section = text.find("<![CDATA[", at);
    // at + 5 is the position just after the opening tag. With one blank between tag and section,
    // the section starts at at + 6 and is the first thing that is not blank, so it counts; with
    // none it starts at at + 5 and does not. The second condition also rejects a section that
    // belongs to a later element.
    if (section != std::string::npos && section > at + 5 &&
        text.find_first_not_of(" \t\r\n", at + 5) == section)
      ++blankBeforeSection;
  }
  EXPECT_EQ(blankBeforeSection, 5);
}

// House style: the writing uses typographic apostrophes and quotation marks.
TEST_F(ShippedContent, UsesTypographicQuotes) {
  // Looks for the straight forms in every field. The bytes of the curly marks in UTF-8 all lie
  // outside ASCII, so they cannot match by accident, and each offending field is reported
  // separately.
  for (const auto& character : content().characters())
    for (const auto& line : character.lines)
      for (const auto& field : line.fields)
        EXPECT_EQ(field.value.find_first_of("'\""), std::string::npos)
            << character.sex << " " << character.no << " level " << line.level << " line " << line.qno << " "
            << field.name << ": " << field.value;
}

}  // namespace
}  // namespace coravelle

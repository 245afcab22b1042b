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

const std::string kShipped =
    std::string(CORAVELLE_RESOURCE_DIR) + "/" + std::string(DialogueContent::kRelativePath);

class ShippedContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { content_ = new DialogueContent(DialogueContent::fromFile(kShipped)); }
  static void TearDownTestSuite() {
    delete content_;
    content_ = nullptr;
  }
  static const DialogueContent& content() { return *content_; }

 private:
  static inline const DialogueContent* content_ = nullptr;
};

TEST_F(ShippedContent, PassesTheChecker) {
  const auto faults = checkDialogueContent(content());
  std::string all;
  for (const auto& f : faults) all += "  " + f.text() + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

TEST_F(ShippedContent, HoldsTheWrittenCharacters) {
  // Characters are added batch by batch; each one present is checked in full above.
  for (const auto& [sex, no] : {std::pair{"male", "1"},
                                {"male", "6"},
                                {"male", "9"},
                                {"male", "10"},
                                {"female", "1"},
                                {"female", "6"}}) {
    EXPECT_FALSE(content().field(sex, no, 1, 1, "correctAnswer").empty()) << sex << " " << no;
    EXPECT_FALSE(content().field(sex, no, 3, 10, "wintext").empty()) << sex << " " << no;
  }
  EXPECT_FALSE(content().field("male", "6", 2, 7, "losetext").empty());
  EXPECT_FALSE(content().field("male", "9", 2, 7, "losetext").empty());
  EXPECT_FALSE(content().field("male", "10", 2, 7, "losetext").empty());
  EXPECT_FALSE(content().field("female", "6", 2, 7, "losetext").empty());
}

TEST_F(ShippedContent, EndReadsPlainlyWhereTheSectionHasABlankBeforeIt) {
  EXPECT_EQ(content().field("male", "1", 1, 1, "end"), "no");
  EXPECT_EQ(content().field("male", "6", 2, 6, "end"), "no");
  EXPECT_EQ(content().field("male", "6", 2, 7, "end"), "yes");
}

TEST_F(ShippedContent, LevelsACharacterLacksReadEmpty) {
  for (const char* field : {"question", "correctAnswer", "charCResponse", "end", "wintext"}) {
    EXPECT_EQ(content().field("male", "1", 2, 1, field), "") << field;    // no chat
    EXPECT_EQ(content().field("female", "1", 1, 6, field), "") << field;  // a meet has five lines
  }
}

TEST_F(ShippedContent, TheLastDateLineOfEvaEndsWithoutASecondChance) {
  for (const char* field : {"rectResponse1", "rectResponse2", "charRectResponse"})
    EXPECT_EQ(content().field("female", "1", 3, 10, field), "") << field;
  EXPECT_FALSE(content().field("female", "1", 3, 10, "charWResponse").empty());
}

// The name placeholder per field, and the fields that hold an underscore.
struct FieldTally {
  std::map<std::string, int> placeholders;
  int underscores = 0;
};

FieldTally tallyFields(const DialogueContent& content) {
  FieldTally tally;
  for (const auto& character : content.characters())
    for (const auto& line : character.lines)
      for (const auto& field : line.fields) {
        std::string lower = field.value;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (auto at = lower.find("player name"); at != std::string::npos;
             at = lower.find("player name", at + 1))
          ++tally.placeholders[field.name];
        if (field.value.find('_') != std::string::npos) ++tally.underscores;
      }
  return tally;
}

// The name placeholder, counted per field over the characters written so far. Update these
// figures with each new batch; with all sixteen characters they are 8, 4, 1, 2, 17 and 1.
TEST_F(ShippedContent, PlaceholderStandsWhereTheEngineReplacesIt) {
  const std::map<std::string, int> expected{
      {"correctAnswer", 5}, {"option1", 2}, {"option3", 2}, {"charCResponse", 11}};
  const FieldTally tally = tallyFields(content());
  EXPECT_EQ(tally.placeholders, expected);
  EXPECT_EQ(tally.underscores, 2) << "fields holding a single underscore";
}

// The figures of the finished document, all sixteen characters. Enabled once every batch of
// characters is in.
TEST_F(ShippedContent, DISABLED_TheWholeDocumentHoldsItsFigures) {
  std::vector<std::string> order;
  for (const auto& character : content().characters()) order.push_back(character.sex + " " + character.no);
  std::vector<std::string> cast;
  for (int no = 1; no <= 10; ++no) cast.push_back("male " + std::to_string(no));
  for (int no = 1; no <= 6; ++no) cast.push_back("female " + std::to_string(no));
  EXPECT_EQ(order, cast) << "the characters in document order";

  std::map<std::string, int> lines, emptyQuestions, ends;
  for (const auto& character : content().characters()) {
    std::string previous;  // the lines of a character run meet, chat, date, each from line 1
    for (const auto& line : character.lines) {
      const std::string key = line.level + "/" + (line.qno.size() == 1 ? "0" : "") + line.qno;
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
  EXPECT_EQ(lines, (std::map<std::string, int>{{"1", 80}, {"2", 42}, {"3", 160}}));
  EXPECT_EQ(emptyQuestions, (std::map<std::string, int>{{"1", 28}, {"2", 20}, {"3", 49}}));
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
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  int blankBeforeSection = 0;
  for (auto at = text.find("<end>"); at != std::string::npos; at = text.find("<end>", at + 1)) {
    const auto section = text.find("<![CDATA[", at);
    if (section != std::string::npos && section > at + 5 &&
        text.find_first_not_of(" \t\r\n", at + 5) == section)
      ++blankBeforeSection;
  }
  EXPECT_EQ(blankBeforeSection, 5);
}

// House style: the writing uses typographic apostrophes and quotation marks.
TEST_F(ShippedContent, UsesTypographicQuotes) {
  for (const auto& character : content().characters())
    for (const auto& line : character.lines)
      for (const auto& field : line.fields)
        EXPECT_EQ(field.value.find_first_of("'\""), std::string::npos)
            << character.sex << " " << character.no << " level " << line.level << " line " << line.qno << " "
            << field.name << ": " << field.value;
}

}  // namespace
}  // namespace coravelle

// The shipped dialogue document: it passes the content checker, and holds what the game and
// its writers promise about it.
#include <gtest/gtest.h>

#include <map>
#include <string>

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

// The name placeholder, counted per field over the characters written so far. Update these
// figures with each new batch; with all sixteen characters they are 8, 4, 1, 2, 17 and 1.
TEST_F(ShippedContent, PlaceholderStandsWhereTheEngineReplacesIt) {
  const std::map<std::string, int> expected{
      {"correctAnswer", 5}, {"option1", 2}, {"option3", 2}, {"charCResponse", 11}};
  std::map<std::string, int> found;
  int underscores = 0;
  for (const auto& character : content().characters())
    for (const auto& line : character.lines)
      for (const auto& field : line.fields) {
        std::string lower = field.value;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (auto at = lower.find("player name"); at != std::string::npos;
             at = lower.find("player name", at + 1))
          ++found[field.name];
        if (field.value.find('_') != std::string::npos) ++underscores;
      }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(underscores, 2) << "fields holding a single underscore";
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

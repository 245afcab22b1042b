#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "main/DialogueContent.hpp"

namespace coravelle {
namespace {

const std::string kLookup = std::string(CORAVELLE_TEST_DATA) + "/content/lookup.xml";

class DialogueLookUp : public ::testing::Test {
 protected:
  DialogueContent content = DialogueContent::fromFile(kLookup);
};

struct LookUpCase {
  const char* sex;
  const char* no;
  int level;
  int line;
  const char* field;
  const char* expected;
};

TEST_F(DialogueLookUp, ReadsEachFieldAsWrittenAndMissingOnesAsEmpty) {
  const LookUpCase cases[] = {
      // CDATA values as written, blanks inside the section and typographic characters included.
      {"male", "2", 1, 1, "correctAnswer", "  Two blanks before, one after "},
      {"male", "2", 1, 1, "option1", "Fish & chips, “quoted” – and… café"},
      {"male", "2", 1, 1, "question", ""},
      // White space outside the section is not part of the value.
      {"male", "2", 1, 1, "end", "no"},
      {"male", "2", 1, 5, "end", "yes"},
      // The order of the win and lose texts carries no meaning.
      {"male", "2", 1, 5, "wintext", "Won, written second"},
      {"male", "2", 1, 5, "losetext", "Lost, written first"},
      {"female", "2", 3, 10, "question", "Her date, last line"},
      // A field the line does not carry.
      {"male", "2", 1, 1, "wintext", ""},
      {"male", "2", 1, 1, "rectResponse1", ""},
      // A line past the end of a meet, a level the character lacks, a character not present.
      {"male", "2", 1, 6, "question", ""},
      {"male", "2", 2, 1, "question", ""},
      {"male", "3", 1, 1, "correctAnswer", ""},
      // The sex and number are texts and match only as written.
      {"Male", "2", 1, 1, "option1", ""},
      {"male", "02", 1, 1, "option1", ""},
      // The level number is compared as decimal text: "01" is not level 1.
      {"male", "2", 1, 2, "question", ""},
      // Sex and number pick the character together.
      {"male", "2", 3, 10, "question", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(content.field(c.sex, c.no, c.level, c.line, c.field), c.expected)
        << c.sex << " " << c.no << " level " << c.level << " line " << c.line << " " << c.field;
  }
}

TEST_F(DialogueLookUp, FreeTextBetweenElementsIsNeverRead) {
  for (const auto& character : content.characters())
    for (const auto& line : character.lines)
      for (const auto& field : line.fields) {
        EXPECT_EQ(field.value.find("set aside"), std::string::npos) << field.name;
        EXPECT_EQ(field.value.find("free text"), std::string::npos) << field.name;
        EXPECT_EQ(field.value.find("////"), std::string::npos) << field.name;
      }
  // The set-aside text sits between option1 and option2 of its line and joins neither.
  EXPECT_EQ(content.field("male", "2", 1, 1, "option2"), "Hello, player name");
  ASSERT_EQ(content.characters().size(), 2u);
  EXPECT_EQ(content.characters()[0].lines[0].fields.size(), 5u);
}

TEST_F(DialogueLookUp, MarksFieldsHeldInOneSection) {
  const auto& first = content.characters()[0].lines[0];
  for (const auto& field : first.fields) EXPECT_TRUE(field.singleSection) << field.name;

  const auto plain = DialogueContent::fromText(
      "<Levels><Char sex=\"male\" no=\"1\"><level no=\"1\" qno=\"1\">"
      "<end>no</end><question><![CDATA[a]]><![CDATA[b]]></question>"
      "</level></Char></Levels>");
  const auto& fields = plain.characters()[0].lines[0].fields;
  EXPECT_FALSE(fields[0].singleSection);
  EXPECT_EQ(fields[0].value, "no");
  EXPECT_FALSE(fields[1].singleSection);
  EXPECT_EQ(fields[1].value, "ab");
}

TEST(DialogueLoad, AFileThatCannotBeOpenedNamesTheFile) {
  const std::string path = std::string(CORAVELLE_TEST_DATA) + "/content/no-such-file.xml";
  try {
    DialogueContent::fromFile(path);
    FAIL() << "expected an error";
  } catch (const DialogueContentError& e) {
    EXPECT_EQ(e.source(), path);
    EXPECT_NE(std::string(e.what()).find("no-such-file.xml"), std::string::npos) << e.what();
  }
}

TEST(DialogueLoad, ABrokenDocumentNamesTheSourceLineAndByte) {
  struct Broken {
    const char* text;
    std::size_t line;
    std::size_t column;
  };
  const Broken cases[] = {
      // An unclosed CDATA section on the third line.
      {"<Levels>\n<Char sex=\"male\" no=\"1\">\n  <question><![CDATA[oops</question>", 3, 13},
      // Mismatched closing tag.
      {"<Levels>\n<Char>\n</Levels>", 3, 3},
      // Not XML at all.
      {"hello", 1, 1},
      // A well-formed document with another root.
      {"\n<Dialogue/>", 2, 1},
      // Nothing at all.
      {"", 1, 1},
  };
  for (const auto& c : cases) {
    try {
      DialogueContent::fromText(c.text, "broken.xml");
      ADD_FAILURE() << "expected an error for: " << c.text;
    } catch (const DialogueContentError& e) {
      EXPECT_EQ(e.source(), "broken.xml");
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_GE(e.column(), 1u) << e.what();
      EXPECT_NE(std::string(e.what()).find("broken.xml:" + std::to_string(c.line) + ":"), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find("(byte " + std::to_string(e.offset()) + ")"), std::string::npos);
      EXPECT_FALSE(e.reason().empty());
    }
  }
}

TEST(DialogueLoad, KeepsFormNotesForWhatTheDocumentMayNotHold) {
  const auto content = DialogueContent::fromText(
      "<?xml version=\"1.0\"?>\n<Levels>\n<!-- a note -->\n<Chars/>\n"
      "<Char sex=\"male\" no=\"1\"><level no=\"1\" qno=\"1\"><question><b>x</b></question></level></Char>"
      "</Levels>");
  std::string all;
  for (const auto& note : content.formNotes())
    all += note.what + " @" + std::to_string(note.sourceLine) + "\n";
  EXPECT_NE(all.find("an XML declaration @1"), std::string::npos) << all;
  EXPECT_NE(all.find("a comment @3"), std::string::npos) << all;
  EXPECT_NE(all.find("element <Chars> inside Levels @4"), std::string::npos) << all;
  EXPECT_NE(all.find("element inside the field question @5"), std::string::npos) << all;
}

// The loader's walk keeps no frame per level of nesting, so a document nested far deeper than
// any real one loads (and is noted) instead of overflowing the stack.
TEST(DialogueLoad, ADeeplyNestedDocumentLoadsWithoutExhaustingTheStack) {
  constexpr int kDepth = 200000;
  std::string text = "<Levels><Char sex=\"male\" no=\"1\"><level no=\"1\" qno=\"1\"><question>";
  for (int i = 0; i < kDepth; ++i) text += "<b>";
  text += "<!-- deep -->";
  for (int i = 0; i < kDepth; ++i) text += "</b>";
  text += "</question></level></Char></Levels>";
  const auto content = DialogueContent::fromText(text, "deep.xml");
  ASSERT_EQ(content.characters().size(), 1u);
  std::string all;
  for (const auto& note : content.formNotes()) all += note.what + "\n";
  EXPECT_NE(all.find("a comment"), std::string::npos) << all.substr(0, 200);
  EXPECT_NE(all.find("element inside the field question"), std::string::npos) << all.substr(0, 200);
}

// The document is read only from a regular file of a bounded size; the error says why.
TEST(DialogueLoad, OnlyARegularFileOfABoundedSizeIsRead) {
  const std::string dir = std::string(CORAVELLE_TEST_DATA) + "/content";
  const std::pair<std::string, const char*> cases[] = {
      {"/dev/zero", "not a regular file"},
      {dir, "not a regular file"},
  };
  for (const auto& [path, reason] : cases) {
    try {
      DialogueContent::fromFile(path);
      ADD_FAILURE() << "expected an error for " << path;
    } catch (const DialogueContentError& e) {
      EXPECT_EQ(e.source(), path);
      EXPECT_NE(e.reason().find(reason), std::string::npos) << e.what();
    }
  }
  char pattern[] = "/tmp/coravelle-dialogue-XXXXXX";
  const int fd = ::mkstemp(pattern);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{1} << 30), 0);  // sparse: a gigabyte that takes no room
  ::close(fd);
  try {
    DialogueContent::fromFile(pattern);
    ADD_FAILURE() << "expected an error for a file over the limit";
  } catch (const DialogueContentError& e) {
    EXPECT_NE(e.reason().find("larger than"), std::string::npos) << e.what();
  }
  ::unlink(pattern);
}

}  // namespace
}  // namespace coravelle

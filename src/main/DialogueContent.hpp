#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace coravelle {

// A dialogue document that could not be read or parsed. what() reads
// "<file>:<line>:<column>: <reason> (byte <offset>)"; the parts are also kept apart.
class DialogueContentError : public std::runtime_error {
 public:
  DialogueContentError(std::string source, std::size_t offset, std::size_t line, std::size_t column,
                       std::string reason);

  const std::string& source() const { return source_; }
  std::size_t offset() const { return offset_; }
  std::size_t line() const { return line_; }  // from 1; 0 when the file could not be read at all
  std::size_t column() const { return column_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string source_;
  std::size_t offset_;
  std::size_t line_;
  std::size_t column_;
  std::string reason_;
};

// One field element of a line, as the document holds it.
struct DialogueField {
  std::string name;
  std::string value;           // the text of its CDATA section as written
  bool singleSection = false;  // exactly one CDATA section and nothing else but white space
};

// One `level` element: a single line of one level of one character.
struct DialogueLine {
  std::string level;  // attribute `no`, as written
  std::string qno;    // attribute `qno`, as written
  std::vector<DialogueField> fields;
  std::size_t sourceLine = 0;
};

struct DialogueCharacter {
  std::string sex;  // attribute `sex`, as written
  std::string no;   // attribute `no`, as written
  std::vector<DialogueLine> lines;
  std::size_t sourceLine = 0;
};

// Something the document's form does not allow that a parser still accepts: a comment, an XML
// declaration, a stray element. The loader keeps these for the content checker; the look-up
// does not care about them.
struct DialogueFormNote {
  std::size_t sourceLine = 0;
  std::string what;
};

// The dialogue document (root `Levels`), parsed whole once and then read field by field.
// Loading throws DialogueContentError when the file cannot be read, is not well-formed XML or
// has no `Levels` root. Free text between elements is never read.
class DialogueContent {
 public:
  // Where the shipped document lies, relative to the resource folder.
  static constexpr std::string_view kRelativePath = "content/dialogue.xml";

  static DialogueContent fromFile(const std::string& path);
  static DialogueContent fromText(std::string_view text, std::string sourceName = "(text)");

  // The value of one field of one line. The character is picked by its `sex` and `no` texts,
  // the line by its level and line numbers written as decimal texts; any of them missing, or a
  // field the line does not carry, reads as the empty text.
  const std::string& field(std::string_view sex, std::string_view number, int level, int line,
                           std::string_view fieldName) const;

  const std::vector<DialogueCharacter>& characters() const { return characters_; }
  const std::vector<DialogueFormNote>& formNotes() const { return formNotes_; }
  const std::string& source() const { return source_; }

 private:
  std::string source_;
  std::vector<DialogueCharacter> characters_;
  std::vector<DialogueFormNote> formNotes_;
};

}  // namespace coravelle

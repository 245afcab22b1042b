/*
 * Turns the dialogue XML into plain in-memory lists and looks single fields up in them. fromFile
 * checks and reads the file under a size bound and hands the bytes to fromText, which parses them
 * and lets Reader copy the tree into characters, lines and fields. LineIndex supplies the line
 * numbers for notes and errors. An unreadable file, malformed XML or a wrong root throws; stray
 * elements, comments and the like only become notes, and a failed look-up gives the empty text.
 */
#include "main/DialogueContent.hpp"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <string>

namespace coravelle {

namespace {

// field returns a reference, so a miss needs a string that outlives the call.
const std::string kEmpty;

// The shipped document is under a hundred kilobytes; this bound keeps a wrong file (a device, a
// huge download) from being read into memory whole.
constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{16} << 20;

struct Position {
  std::size_t line = 1;
  std::size_t column = 1;
};

// Turns byte offsets into line and column numbers; the line starts are found once.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) : size_(text.size()) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') starts_.push_back(i + 1);
  }

  Position at(std::size_t offset) const {
    offset = std::min(offset, size_);
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), offset);
    const auto line = static_cast<std::size_t>(next - starts_.begin());
    return {line, offset - starts_[line - 1] + 1};
  }

 private:
  std::vector<std::size_t> starts_{0};
  std::size_t size_;
};

std::string_view trimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Builds the in-memory lines from the parsed tree and notes what the document's form forbids.
class Reader {
 public:
  Reader(const LineIndex& lines, std::vector<DialogueCharacter>& characters,
         std::vector<DialogueFormNote>& notes)
      : lines_(lines), characters_(characters), notes_(notes) {}

  // The walk for forbidden nodes covers the whole document first, so its notes stand before those
  // on attributes and stray elements, and the list as a whole is not sorted by line.
  void read(const pugi::xml_document& doc) {
    noteForbiddenNodes(doc);
    const pugi::xml_node root = doc.document_element();
    if (root.first_attribute()) note(root, "the Levels element carries attributes");
    for (pugi::xml_node child : root.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "Char") {
        note(child, "element <" + std::string(child.name()) + "> inside Levels");
        continue;
      }
      readCharacter(child);
    }
  }

 private:
  // pugixml gives an empty text for a missing attribute, so a Char without sex or no is kept with
  // empty values; one that repeats an earlier pair is kept as well.
  void readCharacter(pugi::xml_node node) {
    DialogueCharacter character;
    character.sex = node.attribute("sex").value();
    character.no = node.attribute("no").value();
    character.sourceLine = lineOf(node);
    for (pugi::xml_node child : node.children()) {
      if (child.type() != pugi::node_element) continue;
      if (std::string_view(child.name()) != "level") {
        note(child, "element <" + std::string(child.name()) + "> inside a Char");
        continue;
      }
      character.lines.push_back(readLine(child));
    }
    characters_.push_back(std::move(character));
  }

  DialogueLine readLine(pugi::xml_node node) {
    DialogueLine line;
    line.level = node.attribute("no").value();
    line.qno = node.attribute("qno").value();
    line.sourceLine = lineOf(node);
    for (pugi::xml_node child : node.children()) {
      if (child.type() == pugi::node_element) line.fields.push_back(readField(child));
    }
    return line;
  }

  // Joins the text pieces in order: CDATA with its blanks, plain text without its outer ones, so
  // plain " Hi " followed by a CDATA " you " gives "Hi you ". The parser drops plain text made of
  // blanks alone, so blanks around a lone section do not count as a part. A comment does count and
  // clears singleSection, as does a second section; an empty field has no part and stays false.
  DialogueField readField(pugi::xml_node node) {
    DialogueField field;
    field.name = node.name();
    std::size_t parts = 0;
    bool onlyCdata = true;
    for (pugi::xml_node child : node.children()) {
      ++parts;
      if (child.type() == pugi::node_cdata) {
        field.value += child.value();
      } else if (child.type() == pugi::node_pcdata) {
        onlyCdata = false;
        field.value += trimBlanks(child.value());
      } else {
        onlyCdata = false;
        if (child.type() == pugi::node_element) note(child, "element inside the field " + field.name);
      }
    }
    field.singleSection = parts == 1 && onlyCdata;
    return field;
  }

  // Notes every node the form forbids, in document order. The walk follows the tree's own links
  // (first child, next sibling, parent) instead of recursing, so a document nested however deep
  // needs no more stack than a flat one.
  void noteForbiddenNodes(pugi::xml_node top) {
    pugi::xml_node node = top.first_child();
    while (node) {
      switch (node.type()) {
        case pugi::node_declaration:
          note(node, "an XML declaration");
          break;
        case pugi::node_comment:
          note(node, "a comment");
          break;
        case pugi::node_pi:
          note(node, "a processing instruction");
          break;
        case pugi::node_doctype:
          note(node, "a document type declaration");
          break;
        default:
          break;
      }
      // Going down comes first, then the next sibling, then up to the nearest parent that has one;
      // reaching top again ends the walk.
      if (node.type() == pugi::node_element && node.first_child()) {
        node = node.first_child();
        continue;
      }
      while (node != top && !node.next_sibling()) node = node.parent();
      if (node == top) break;
      node = node.next_sibling();
    }
  }

  std::size_t lineOf(pugi::xml_node node) const {
    const auto offset = node.offset_debug();
    return offset < 0 ? 0 : lines_.at(static_cast<std::size_t>(offset)).line;
  }

  void note(pugi::xml_node node, std::string what) { notes_.push_back({lineOf(node), std::move(what)}); }

  const LineIndex& lines_;
  std::vector<DialogueCharacter>& characters_;
  std::vector<DialogueFormNote>& notes_;
};

}  // namespace

// The base is initialised before the members, so the message is built while source and reason
// still hold their texts; the moves come after.
DialogueContentError::DialogueContentError(std::string source, std::size_t offset, std::size_t line,
                                           std::size_t column, std::string reason)
    : std::runtime_error(source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason +
                         " (byte " + std::to_string(offset) + ")"),
      source_(std::move(source)),
      offset_(offset),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

DialogueContent DialogueContent::fromFile(const std::string& path) {
  const auto refuse = [&](const std::string& why) { return DialogueContentError(path, 0, 0, 0, why); };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found)
    throw refuse("the dialogue document cannot be opened");
  if (status.type() != std::filesystem::file_type::regular)
    throw refuse("the dialogue document cannot be read: it is not a regular file");
  const auto tooLarge = [&] {
    return refuse("the dialogue document cannot be read: it is larger than " +
                  std::to_string(kMaxDocumentBytes >> 20) + " MiB");
  };
  // A failed size query is no reason to refuse, since the read loop keeps the bound by itself.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxDocumentBytes) throw tooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw refuse("the dialogue document cannot be opened");
  // Read with the bound too, in case the file changed since it was looked at.
  std::string text;
  char buffer[65536];
  // The last block is usually short: read then fails, but gcount is above zero and the bytes still
  // count. A file of 70000 bytes comes as 65536 and 4464; the third try gets nothing and ends the
  // loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxDocumentBytes) throw tooLarge();
  }
  // Reaching the end of the file sets the fail state too; only bad marks a real read error.
  if (in.bad()) throw refuse("the dialogue document cannot be read");
  return fromText(text, path);
}

DialogueContent DialogueContent::fromText(std::string_view text, std::string sourceName) {
  pugi::xml_document doc;
  // The default options drop declarations, comments, processing instructions and doctypes; they
  // are asked for here so that Reader can note them.
  const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments |
                           pugi::parse_pi | pugi::parse_doctype;
  const pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
  if (!result) {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    const Position p = LineIndex(text).at(offset);
    throw DialogueContentError(std::move(sourceName), offset, p.line, p.column, result.description());
  }
  const pugi::xml_node root = doc.document_element();
  if (std::string_view(root.name()) != "Levels") {
    const auto offset = static_cast<std::size_t>(std::max<std::ptrdiff_t>(root.offset_debug(), 0));
    const Position p = LineIndex(text).at(offset);
    throw DialogueContentError(std::move(sourceName), offset, p.line, p.column,
                               "the root element is not Levels");
  }
  DialogueContent content;
  content.source_ = std::move(sourceName);
  const LineIndex lines(text);
  // Reader copies the texts into content, which needs neither doc nor text afterwards.
  Reader(lines, content.characters_, content.formNotes_).read(doc);
  return content;
}

// The first matching line decides: if it lacks the field the answer is empty, even when a later
// duplicate has it. A character without the line does not end the search, so a second Char with
// the same sex and no is looked through too. Texts must match exactly: level 1 does not find "01".
const std::string& DialogueContent::field(std::string_view sex, std::string_view number, int level, int line,
                                          std::string_view fieldName) const {
  // The level and line numbers are compared as the decimal texts the document writes.
  char levelBuffer[16];
  char lineBuffer[16];
  const std::string_view levelText(
      levelBuffer,
      static_cast<std::size_t>(std::to_chars(levelBuffer, levelBuffer + 16, level).ptr - levelBuffer));
  const std::string_view lineText(
      lineBuffer,
      static_cast<std::size_t>(std::to_chars(lineBuffer, lineBuffer + 16, line).ptr - lineBuffer));
  for (const DialogueCharacter& character : characters_) {
    if (character.sex != sex || character.no != number) continue;
    for (const DialogueLine& l : character.lines) {
      if (l.level != levelText || l.qno != lineText) continue;
      for (const DialogueField& f : l.fields) {
        if (f.name == fieldName) return f.value;
      }
      return kEmpty;
    }
  }
  return kEmpty;
}

}  // namespace coravelle

/*
 * Checks a dialogue document against fixed tables of who has which levels, how long they are and
 * what their texts may hold, and returns the faults as a list instead of stopping at the first.
 * The text and file entry points parse, then hand over to checkDialogueContent, and turn a parse
 * error into a single fault. Checker walks down from document to character, level, line and field
 * text, passing the cast row's expectations along. Faults go into one shared vector in the order
 * of that walk. An unknown or repeated character is reported and its lines are skipped.
 */
#include "ContentChecker.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

// Rules, by the name a fault carries:
//   parse            the document cannot be read or parsed
//   form             a comment, declaration, stray element, or a field that is not one CDATA section
//   character        a character that is not in the cast, twice, or with a badly written attribute
//   levels           a level the character does not have, or one of its levels missing
//   line-numbers     line numbers badly written, repeated, with gaps, or too many
//   field-order      the thirteen fields not in their order, or win/lose texts off the last line
//   end              `end` not "yes" on the last line and "no" on every other
//   win-lose         win or lose text missing or empty on the last line
//   opening          the level does not open with the side the table says
//   empty-questions  the number of lines where the player speaks first
//   replies-filled   a reply empty;          replies-differ  two replies read alike
//   responses        the answer to a right or a wrong reply empty
//   make-amends      the three make-amends fields neither all filled nor all empty where they should be
//   length           a text outside its length limits
//   underscores      two underscores in a row
//   markup           a tag, an angle bracket or a character entity
//   characters       a character outside ASCII and the few typographic ones allowed, or bad UTF-8
//   placeholder      the name placeholder in a field that must not hold it, or not in lower case

namespace coravelle {

namespace {

// What one level of one character must look like. checkLevel compares the counts exactly, so a
// content change that adds a line or fills a question needs the matching kCast entry changed too.
struct LevelShape {
  int lines = 0;  // 0: the character has no such level
  int emptyQuestions = 0;
  bool opensWithCharacter = false;
};

struct CastRow {
  const char* sex;
  const char* no;
  std::array<LevelShape, 3> levels;  // meet, chat, date
  bool lastDateLineWithoutAmends;
};

constexpr LevelShape meet(int empty) {
  return {5, empty, false};
}
constexpr LevelShape chat(int empty, bool opensWithCharacter = false) {
  return {7, empty, opensWithCharacter};
}
constexpr LevelShape date(int empty, bool opensWithCharacter = false) {
  return {10, empty, opensWithCharacter};
}
// Zero lines marks a level the character lacks: checkCharacter does not ask for it and reports any
// lines filed under it.
constexpr LevelShape none{};

// Lines per level and how many of them the player opens (empty question).
constexpr std::array<CastRow, 16> kCast{{
    {"male", "1", {meet(2), none, date(1)}, false},
    {"male", "2", {meet(1), none, date(6)}, false},
    {"male", "3", {meet(1), none, date(1)}, false},
    {"male", "4", {meet(3), none, date(7)}, false},
    {"male", "5", {meet(1), none, date(1)}, false},
    {"male", "6", {meet(2), chat(4), date(3)}, false},
    {"male", "7", {meet(2), chat(3), date(7)}, false},
    {"male", "8", {meet(2), chat(2), date(7)}, false},
    {"male", "9", {meet(2), chat(0, true), date(2)}, false},
    {"male", "10", {meet(2), chat(4), date(2)}, false},
    {"female", "1", {meet(2), none, date(1)}, true},
    {"female", "2", {meet(1), none, date(1)}, true},
    {"female", "3", {meet(1), none, date(1)}, true},
    {"female", "4", {meet(1), none, date(1)}, true},
    {"female", "5", {meet(1), none, date(1)}, true},
    {"female", "6", {meet(4), chat(7), date(7, true)}, false},
}};

// The order counts, since checkLine compares the whole list with the names it finds. On a last
// line wintext and losetext follow at indexes 11 and 12.
constexpr std::array<const char*, 11> kLineFields{
    "question",      "correctAnswer", "option1",       "option2",          "option3", "charCResponse",
    "charWResponse", "rectResponse1", "rectResponse2", "charRectResponse", "end"};
constexpr std::array<const char*, 4> kReplies{"correctAnswer", "option1", "option2", "option3"};
constexpr std::array<const char*, 3> kAmends{"rectResponse1", "rectResponse2", "charRectResponse"};
constexpr std::array<const char*, 6> kPlaceholderFields{"correctAnswer", "option1",       "option2",
                                                        "option3",       "charCResponse", "charRectResponse"};
constexpr std::string_view kPlaceholder = "player name";

// Lengths are counted in code points after trimming, with both bounds allowed.
struct Limit {
  const char* field;
  std::size_t min;
  std::size_t max;
};
constexpr std::array<Limit, 12> kLimits{{{"question", 0, 126},
                                         {"correctAnswer", 5, 100},
                                         {"option1", 5, 100},
                                         {"option2", 5, 100},
                                         {"option3", 5, 100},
                                         {"charCResponse", 0, 117},
                                         {"charWResponse", 0, 117},
                                         {"charRectResponse", 0, 117},
                                         {"rectResponse1", 0, 98},
                                         {"rectResponse2", 0, 98},
                                         {"wintext", 18, 50},
                                         {"losetext", 11, 41}}};

const char* levelName(int level) {
  switch (level) {
    case 1:
      return "meet";
    case 2:
      return "chat";
    case 3:
      return "date";
    default:
      return "level";
  }
}

// Returns a view into the caller's characters, so the string behind s must outlive the result.
// Text made of blanks alone comes back empty, which is how a blank reply is treated as an empty
// one.
std::string_view trimBlanks(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string lowerAscii(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

// Decodes UTF-8; nullopt when the bytes are not valid UTF-8.
std::optional<std::vector<char32_t>> decodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the number of continuation bytes: 0xC3 has 110 on top, so one
    // follows. A stray continuation byte such as 0x80 matches no pattern and gives -1.
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) return std::nullopt;
    // Shifting the mask drops the length bits of the lead byte: 0x1F, 0x0F or 0x07 remains for
    // one, two or three continuation bytes. For U+00E9, bytes C3 A9, this leaves 3, and (3 << 6) |
    // 0x29 gives 0xE9.
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp > 0x10FFFF) return std::nullopt;
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Newlines and tabs are refused along with other control characters. checkText passes the
// untrimmed text through here, so a trailing newline is a fault although the length check would
// trim it.
bool allowedCharacter(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return true;
  switch (c) {
    case U'\u2019':
    case U'\u2018':
    case U'\u201C':
    case U'\u201D':
    case U'\u2013':
    case U'\u2026':
    case U'\u00E9':
      return true;
    default:
      return false;
  }
}

// Looks for an ampersand, an optional hash sign, at least one letter or digit and then a
// semicolon. "R & B" passes, because the space ends the name before a semicolon is reached.
bool holdsEntity(std::string_view s) {
  for (std::size_t amp = s.find('&'); amp != std::string_view::npos; amp = s.find('&', amp + 1)) {
    std::size_t i = amp + 1;
    if (i < s.size() && s[i] == '#') ++i;
    const std::size_t start = i;
    while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) != 0)) ++i;
    if (i > start && i < s.size() && s[i] == ';') return true;
  }
  return false;
}

class Checker {
 public:
  explicit Checker(std::vector<ContentFault>& faults) : faults_(faults) {}

  void check(const DialogueContent& content) {
    for (const DialogueFormNote& note : content.formNotes())
      fault("document", 0, 0, "form", note.what + " at document line " + std::to_string(note.sourceLine));
    std::set<std::pair<std::string, std::string>> seen;
    for (const DialogueCharacter& character : content.characters()) {
      const std::string who = character.sex + " " + character.no;
      const auto row = std::find_if(kCast.begin(), kCast.end(), [&](const CastRow& r) {
        return character.sex == r.sex && character.no == r.no;
      });
      if (row == kCast.end()) {
        fault(who, 0, 0, "character",
              "no such character in the cast (sex \"" + character.sex + "\", no \"" + character.no + "\")");
        continue;
      }
      // The first element wins: a repeat is reported, but its lines are neither checked nor merged
      // with the first element's.
      if (!seen.insert({character.sex, character.no}).second) {
        fault(who, 0, 0, "character", "a second Char element for this character");
        continue;
      }
      checkCharacter(who, character, *row);
    }
  }

 private:
  void checkCharacter(const std::string& who, const DialogueCharacter& character, const CastRow& row) {
    // Grouping by the level's text keeps badly written levels apart, so "01" becomes a group of
    // its own and is reported once, however many lines it has.
    std::map<std::string, std::vector<const DialogueLine*>> byLevel;
    for (const DialogueLine& line : character.lines) byLevel[line.level].push_back(&line);
    for (const auto& [levelText, lines] : byLevel) {
      const bool known = levelText == "1" || levelText == "2" || levelText == "3";
      // The test of known must come first: it guarantees a single digit from 1 to 3, so the index
      // stays within 0 to 2.
      if (!known || row.levels[static_cast<std::size_t>(levelText[0] - '1')].lines == 0)
        fault(who, 0, 0, "levels",
              "holds lines of level \"" + levelText + "\", which this character does not have");
    }
    for (int level = 1; level <= 3; ++level) {
      const LevelShape& shape = row.levels[static_cast<std::size_t>(level - 1)];
      if (shape.lines == 0) continue;
      const auto it = byLevel.find(std::to_string(level));
      if (it == byLevel.end()) {
        fault(who, level, 0, "levels", std::string("the ") + levelName(level) + " is missing");
        continue;
      }
      const bool amendsOffOnLast = level == 3 && row.lastDateLineWithoutAmends;
      checkLevel(who, level, shape, amendsOffOnLast, it->second);
    }
  }

  void checkLevel(const std::string& who, int level, const LevelShape& shape, bool amendsOffOnLast,
                  const std::vector<const DialogueLine*>& lines) {
    std::map<int, const DialogueLine*> numbered;
    for (const DialogueLine* line : lines) {
      const std::string& q = line->qno;
      // Three digits at most and no leading zero, so std::stoi below can neither throw nor
      // overflow and the number is at least 1. "7" passes, while "07", "0" and "1000" do not.
      const bool decimal = !q.empty() && q.size() <= 3 && q[0] != '0' &&
                           std::all_of(q.begin(), q.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!decimal) {
        fault(who, level, 0, "line-numbers",
              "line number \"" + q + "\" is not written as plain decimal text");
        continue;
      }
      // emplace keeps the line already stored, so the first of two lines with the same number is
      // the one checked below.
      if (!numbered.emplace(std::stoi(q), line).second)
        fault(who, level, std::stoi(q), "line-numbers", "this line number occurs twice");
    }
    for (int n = 1; n <= shape.lines; ++n)
      if (!numbered.count(n)) fault(who, level, n, "line-numbers", "line missing");
    for (const auto& [n, line] : numbered)
      if (n > shape.lines)
        fault(who, level, n, "line-numbers", "beyond the last line " + std::to_string(shape.lines));

    int emptyQuestions = 0;
    for (const auto& [n, line] : numbered) {
      if (n > shape.lines) continue;
      const bool last = n == shape.lines;
      checkLine(who, level, n, *line, last, last && amendsOffOnLast);
      // Tests the raw value: a question of blanks counts as filled here and gets its own fault in
      // checkLine. A missing question field counts as empty.
      if (value(*line, "question").empty()) ++emptyQuestions;
    }
    if (emptyQuestions != shape.emptyQuestions)
      fault(who, level, 0, "empty-questions",
            std::to_string(emptyQuestions) + " lines with an empty question, the cast table says " +
                std::to_string(shape.emptyQuestions));
    if (const auto first = numbered.find(1); first != numbered.end()) {
      const bool characterOpens = !value(*first->second, "question").empty();
      if (characterOpens != shape.opensWithCharacter)
        fault(who, level, 1, "opening",
              shape.opensWithCharacter
                  ? "this level opens with the character speaking: line 1 needs a question"
                  : "this level opens with the player speaking: line 1 takes no question");
    }
  }

  // value() returns an empty text for a missing field, so a line without its end field draws a
  // field-order fault and also the fault for the empty value.
  void checkLine(const std::string& who, int level, int n, const DialogueLine& line, bool last,
                 bool amendsOff) {
    const auto f = [&](std::string rule, std::string detail) {
      fault(who, level, n, std::move(rule), std::move(detail));
    };

    std::vector<std::string> names;
    for (const DialogueField& field : line.fields) names.push_back(field.name);
    std::vector<std::string> expected(kLineFields.begin(), kLineFields.end());
    if (last) {
      expected.push_back("wintext");
      expected.push_back("losetext");
      // The win and lose texts may stand in either order. Swapping the found names into the
      // expected order lets one comparison serve for both.
      if (names.size() == 13 && names[11] == "losetext" && names[12] == "wintext")
        std::swap(names[11], names[12]);
    }
    if (names != expected) {
      std::string got;
      for (const auto& name : names) got += (got.empty() ? "" : " ") + name;
      f("field-order",
        (last ? "the thirteen fields with the win and lose texts" : "the eleven fields of a line") +
            std::string(" are not in their order; found: ") + got);
    }
    for (const DialogueField& field : line.fields)
      if (!field.singleSection)
        f("form", field.name + " does not hold exactly one CDATA section and nothing else");

    const std::string& end = value(line, "end");
    if (end != (last ? "yes" : "no"))
      f("end", "end reads \"" + end + "\", expected \"" + (last ? "yes" : "no") + "\"");
    if (last) {
      for (const char* name : {"wintext", "losetext"})
        if (value(line, name).empty())
          f("win-lose", std::string(name) + " is missing or empty on the last line");
    }

    if (const std::string_view q = value(line, "question"); !q.empty() && trimBlanks(q).empty())
      f("empty-questions", "question holds only blanks");
    // Compares each pair once, without regard to ASCII case or outer blanks, so "Yes" and " yes "
    // are the same reply. An empty reply is reported as empty and left out of the comparison, so
    // two empty replies are not also called alike.
    for (std::size_t i = 0; i < kReplies.size(); ++i) {
      const std::string a = lowerAscii(trimBlanks(value(line, kReplies[i])));
      if (a.empty()) {
        f("replies-filled", std::string(kReplies[i]) + " is empty");
        continue;
      }
      for (std::size_t j = i + 1; j < kReplies.size(); ++j)
        if (a == lowerAscii(trimBlanks(value(line, kReplies[j]))))
          f("replies-differ", std::string(kReplies[j]) + " reads the same as " + kReplies[i]);
    }
    for (const char* name : {"charCResponse", "charWResponse"})
      if (trimBlanks(value(line, name)).empty()) f("responses", std::string(name) + " is empty");

    int filled = 0;
    for (const char* name : kAmends) filled += trimBlanks(value(line, name)).empty() ? 0 : 1;
    if (amendsOff && filled != 0)
      f("make-amends",
        "this line ends the date without a second chance: the three make-amends fields stay empty");
    else if (!amendsOff && filled != 3)
      f("make-amends", "rectResponse1, rectResponse2 and charRectResponse must all three be filled");

    for (const DialogueField& field : line.fields) checkText(f, field);
  }

  template <typename F>
  void checkText(const F& f, const DialogueField& field) {
    const std::string& v = field.value;
    const auto decoded = decodeUtf8(v);
    if (!decoded) {
      f("characters", field.name + " is not valid UTF-8");
      return;
    }
    for (char32_t c : *decoded) {
      if (!allowedCharacter(c)) {
        f("characters", field.name + " holds the character U+" + hex(c) + ", which the texts do not use");
        break;
      }
    }
    for (const Limit& limit : kLimits) {
      if (field.name != limit.field) continue;
      // Trimming removes whole ASCII characters, so text that decoded above decodes again and the
      // optional holds a value. The length is in code points: a curly apostrophe takes three bytes
      // and counts as one.
      const auto length = decodeUtf8(trimBlanks(v))->size();
      // An empty value is let through here and left to the rules on empty fields. A value of
      // blanks has length 0 without being empty, so for option1 it is reported as 0 characters,
      // allowed 5 to 100.
      if (length > limit.max || (length < limit.min && !v.empty()))
        f("length", field.name + " is " + std::to_string(length) + " characters, allowed " +
                        std::to_string(limit.min) + " to " + std::to_string(limit.max));
    }
    if (v.find("__") != std::string::npos) f("underscores", field.name + " holds two underscores in a row");
    if (v.find_first_of("<>") != std::string::npos) f("markup", field.name + " holds an angle bracket");
    if (holdsEntity(v)) f("markup", field.name + " holds a character entity");

    const std::string lower = lowerAscii(v);
    const bool mayHold = std::find(kPlaceholderFields.begin(), kPlaceholderFields.end(), field.name) !=
                         kPlaceholderFields.end();
    // Searches the lowered copy to find any capitalisation, then compares the same offset in the
    // original, which works because lowerAscii keeps the byte count. "Hi Player Name" matches at
    // offset 3, where the original is not in lower case.
    for (std::size_t at = lower.find(kPlaceholder); at != std::string::npos;
         at = lower.find(kPlaceholder, at + 1)) {
      if (!mayHold) {
        f("placeholder", field.name + " must not hold the name placeholder");
        break;
      }
      if (std::string_view(v).substr(at, kPlaceholder.size()) != kPlaceholder)
        f("placeholder", field.name + " writes the name placeholder in capitals; it stands in lower case");
    }
  }

  static std::string hex(char32_t c) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(c >> shift) & 0xF];
    if (c > 0xFFFF) out = digits[(c >> 16) & 0xF] + out;
    return out;
  }

  // Returns the first field of that name. The static empty string gives a missing field something
  // to refer to after the call, as callers keep the reference or a view of it.
  static const std::string& value(const DialogueLine& line, std::string_view name) {
    static const std::string empty;
    for (const DialogueField& field : line.fields)
      if (field.name == name) return field.value;
    return empty;
  }

  void fault(std::string who, int level, int line, std::string rule, std::string detail) {
    faults_.push_back({std::move(who), level, line, std::move(rule), std::move(detail)});
  }

  std::vector<ContentFault>& faults_;
};

}  // namespace

std::string ContentFault::text() const {
  std::string out = character;
  if (level != 0) out += std::string(", ") + levelName(level) + " (level " + std::to_string(level) + ")";
  if (line != 0) out += ", line " + std::to_string(line);
  return out + ": [" + rule + "] " + detail;
}

std::vector<ContentFault> checkDialogueContent(const DialogueContent& content) {
  std::vector<ContentFault> faults;
  Checker(faults).check(content);
  return faults;
}

// Text that does not parse gives exactly one fault, as there is no content to check. Exceptions
// other than DialogueContentError reach the caller.
std::vector<ContentFault> checkDialogueText(std::string_view text) {
  try {
    return checkDialogueContent(DialogueContent::fromText(text));
  } catch (const DialogueContentError& e) {
    return {{"document", 0, 0, "parse", e.what()}};
  }
}

std::vector<ContentFault> checkDialogueFile(const std::string& path) {
  try {
    return checkDialogueContent(DialogueContent::fromFile(path));
  } catch (const DialogueContentError& e) {
    return {{"document", 0, 0, "parse", e.what()}};
  }
}

}  // namespace coravelle

/*
 * Turns a compact text notation into timed notes. phrase splits the text at white space, skips bar
 * lines, and has readToken parse each word into pitches, length and marks; pitch converts every
 * note name to a number. Time is a running sum of token lengths, so a token's position depends on
 * all those before it. Malformed text throws std::invalid_argument and yields no partial result.
 */
#include "music/Phrase.hpp"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>

namespace music {

namespace {

// The non-empty pieces of `text` between separators; `separator` 0 means any white space.
std::vector<std::string_view> split(std::string_view text, char separator) {
  const auto isSeparator = [separator](char c) {
    return separator == 0 ? std::isspace(static_cast<unsigned char>(c)) != 0 : c == separator;
  };
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  // Runs one step past the last character so that the final piece is closed without a separator
  // after it.
  for (std::size_t at = 0; at <= text.size(); ++at) {
    if (at == text.size() || isSeparator(text[at])) {
      // Adjacent separators give an empty piece, which is dropped. That is why readToken has to
      // look for stray plus signs itself.
      if (at > from) parts.push_back(text.substr(from, at - from));
      from = at + 1;
    }
  }
  return parts;
}

struct Token {
  std::vector<int> pitches;  // empty for a rest
  double units = 0;
  double gate = 0.92;
  float velocityScale = 1.0f;
};

[[noreturn]] void bad(std::string_view token) {
  throw std::invalid_argument("bad note token '" + std::string(token) + "'");
}

// Reads pitches, a slash, a whole number of units, then optional marks. For example, C4+E4/3.!
// gives two pitches, 3 units, gate 0.45 and velocity scale 1.2.
Token readToken(std::string_view token) {
  const std::size_t slash = token.find('/');
  if (slash == std::string_view::npos || slash == 0) bad(token);
  Token out;
  const std::string_view notes = token.substr(0, slash);
  std::string_view rest = token.substr(slash + 1);
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  int units = 0;
  // Rejects a missing length, one too large for an int, and zero, which would add a note without
  // moving time on.
  if (digits == 0 || std::from_chars(rest.data(), rest.data() + digits, units).ec != std::errc{} ||
      units <= 0) {
    bad(token);
  }
  out.units = units;
  // Marks may be combined. Of two that set the same field, the later wins, and any other
  // character, even a second slash, is an error.
  for (const char mark : rest.substr(digits)) {
    switch (mark) {
      case '.':
        out.gate = 0.45;
        break;
      case '_':
        out.gate = 1.0;
        break;
      case '!':
        out.velocityScale = 1.2f;
        break;
      case '?':
        out.velocityScale = 0.6f;
        break;
      default:
        bad(token);
    }
  }
  if (notes.front() == '+' || notes.back() == '+' || notes.find("++") != std::string_view::npos) bad(token);
  if (notes != "r") {
    for (const std::string_view name : split(notes, '+')) out.pitches.push_back(pitch(name));
    if (out.pitches.empty()) bad(token);
  }
  return out;
}

}  // namespace

// Counts semitones with C4 as 60: A4 is (4 + 1) * 12 + 9 = 69. Octaves change at C, not at A.
int pitch(std::string_view name) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) throw std::invalid_argument("bad pitch '" + std::string(name) + "'");
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') throw std::invalid_argument("bad pitch '" + std::string(name) + "'");
  int semitone = kSteps[letter - 'A'];
  std::size_t at = 1;
  while (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
  int octave = 0;
  const std::string_view digits = name.substr(at);
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), octave);
  // The whole remainder must be a number, so trailing characters fail. A minus sign is accepted:
  // C-1 is 0.
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
    throw std::invalid_argument("bad pitch '" + std::string(name) + "'");
  }
  return (octave + 1) * 12 + semitone;
}

std::vector<Note> phrase(std::string_view text, double startBeat, double unit, float velocity) {
  std::vector<Note> notes;
  double at = startBeat;
  for (const std::string_view word : split(text, 0)) {
    if (word == "|") continue;
    const Token token = readToken(word);
    const double beats = token.units * unit;
    for (const int p : token.pitches) {
      // The gate shortens only the sound. Chord notes share one start, and time advances by the
      // full length below, for rests too.
      notes.push_back({at, beats * token.gate, p, velocity * token.velocityScale, 0.0f});
    }
    at += beats;
  }
  return notes;
}

// Parses just as phrase does, so it throws on the same tokens.
double phraseBeats(std::string_view text, double unit) {
  double beats = 0;
  for (const std::string_view word : split(text, 0)) {
    if (word != "|") beats += readToken(word).units * unit;
  }
  return beats;
}

// The two arguments must be different vectors, because insert may not read from the vector it is
// growing.
void append(std::vector<Note>& notes, const std::vector<Note>& more) {
  notes.insert(notes.end(), more.begin(), more.end());
}

}  // namespace music

/*
 * Turns short text patterns into song material: fill swaps placeholder names for real notes and
 * returns text for a phrase, while steps reads a drum grid straight into notes. Neither keeps any
 * state.
 */
#include "music/Arrange.hpp"

#include <stdexcept>

namespace music {

// Only the part before the slash is looked up, name by name: with X as "B4+D5", "X/2." becomes
// "B4+D5/2.". Names not in the list, such as the "r" in "r/2", pass through unchanged, and
// inserted text is not looked up again.
std::string fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> names) {
  const auto lookUp = [&names](std::string_view note) {
    for (const auto& [placeholder, value] : names) {
      if (placeholder == note) return value;
    }
    return note;
  };
  std::string out;
  std::size_t at = 0;
  while (at < pattern.size()) {
    if (pattern[at] == ' ') {
      out += ' ';
      ++at;
      continue;
    }
    const std::size_t end = std::min(pattern.find(' ', at), pattern.size());
    const std::string_view token = pattern.substr(at, end - at);
    const std::size_t slash = std::min(token.find('/'), token.size());
    std::string_view notes = token.substr(0, slash);
    bool first = true;
    while (!notes.empty()) {
      const std::size_t plus = std::min(notes.find('+'), notes.size());
      if (!first) out += '+';
      out += lookUp(notes.substr(0, plus));
      first = false;
      notes = plus < notes.size() ? notes.substr(plus + 1) : std::string_view{};
    }
    out += token.substr(slash);
    at = end;
  }
  return out;
}

std::vector<Note> steps(std::string_view grid, double startBeat, double unit, float velocity, int pitch) {
  std::vector<Note> notes;
  double at = startBeat;
  for (const char c : grid) {
    float scale = 0;
    switch (c) {
      case 'X':
        scale = 1.0f;
        break;
      case 'x':
        scale = 0.75f;
        break;
      case 'o':
        scale = 0.5f;
        break;
      case '-':
        scale = 0.3f;
        break;
      case '.':
        break;
      // Spacers take no time, whereas a '.' is silent but still moves on by one unit.
      case ' ':
      case '|':
        continue;
      default:
        throw std::invalid_argument(std::string("bad drum step '") + c + "'");
    }
    if (scale > 0) notes.push_back({at, unit, pitch, velocity * scale, 0.0f});
    at += unit;
  }
  return notes;
}

}  // namespace music

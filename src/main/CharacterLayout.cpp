/*
 * Pure helpers for the conversation: they draw a reply layout, recognise a level's last line,
 * place texts and fill in the player's name. Nothing here keeps state; the random source comes in
 * as an argument.
 */
#include "main/CharacterLayout.hpp"

#include <stdexcept>

#include "platform/random/RandomSource.hpp"

namespace coravelle {

int drawInRange(platform::RandomSource& random, int minNum, int maxNum) {
  const double chance = random.next();
  // The result stays in range only for draws from 0 up to, but not including, 1. With 1 to 4, a
  // draw of 0.5 gives 2 + 1 = 3.
  return static_cast<int>(chance * (maxNum - minNum + 1)) + minNum;
}

int correctReplyButton(int layout) {
  if (layout < 1 || layout > 4) throw std::out_of_range("a reply layout is 1 to 4");
  for (int b = 0; b < 4; ++b)
    if (kReplyLayouts[layout - 1][b] == 0) return b + 1;
  return 0;  // every layout shows the correct reply once
}

bool endsLevel(std::string_view endField) {
  const auto first = endField.find_first_not_of(" \t\r\n");
  const auto last = endField.find_last_not_of(" \t\r\n");
  // Case counts: " yes " ends the level, "Yes" does not.
  return first != std::string_view::npos && endField.substr(first, last - first + 1) == "yes";
}

double replyTextOffset(int button, double height) {
  if (height >= 50) return -40;
  // A height of 38.5 gives -20 on button 1 but -12 on the other three.
  if (height >= (button == 1 ? 38.0 : 38.85)) return -20;
  return -12;
}

double rectifyTextOffset(double height) {
  // From 49 up to 53 a text takes the offset of a short one again.
  if (height >= 53) return -40;
  if (height >= 49) return -12;
  if (height >= 32) return -20;
  return -12;
}

namespace {

constexpr std::string_view kPlaceholder = "player name";

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool placeholderAt(std::string_view text, std::size_t at) {
  // The subtraction is unsigned, so at must not exceed the text's size.
  if (text.size() - at < kPlaceholder.size()) return false;
  for (std::size_t i = 0; i < kPlaceholder.size(); ++i)
    if (lower(text[at + i]) != kPlaceholder[i]) return false;
  return true;
}

}  // namespace

std::string replacePlayerName(std::string_view text, std::string_view name) {
  std::string out;
  out.reserve(text.size() + name.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (placeholderAt(text, i)) {
      // The inserted name is not scanned again, even if it contains the placeholder.
      out += name;
      i += kPlaceholder.size();
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace coravelle

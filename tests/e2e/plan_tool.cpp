// Tells the end-to-end playthrough how to win a character's levels: for the seed the game runs
// with (the setting random.seed), the taps that play each line right, in the order the lines
// come. The layouts are drawn from the same random source the game makes for a fixed seed,
// exactly as the conversation engine draws one per line, and nothing else in the game draws from
// it; the lines are read from the shipped dialogue with the game's own loader.
//
//   e2e_plan SEED SEX NUMBER LEVEL...    e.g. e2e_plan 12345 male 9 1 2 3
//
// prints one step a line, each led by its level: "1 bubble" (tap the character's bubble: its
// next button, or the chat window), "1 reply 3" (tap reply button 3, the right one).
#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "main/CharacterLayout.hpp"
#include "main/DialogueContent.hpp"
#include "platform/random/RandomSource.hpp"
#include "platform/text/SimpleHtml.hpp"

namespace {

template <typename Number>
bool readNumber(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

// Whether a text the engine sets shows anything: an empty bubble is passed over, not waited on.
bool shows(const std::string& text) {
  return !platform::plainText(platform::parseSimpleHtml(coravelle::replacePlayerName(text, "Robin"))).empty();
}

int usage() {
  std::cerr << "usage: e2e_plan SEED SEX NUMBER LEVEL...  (SEED 1 to 2^53 as the setting random.seed,\n"
               "       SEX male or female, LEVEL 1 meet, 2 chat, 3 date, in the order they are played)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 0;
  if (argc < 5 || !readNumber(argv[1], seed) || seed == 0 || seed > (std::uint64_t{1} << 53)) return usage();
  const std::string sex = argv[2], number = argv[3];
  try {
    const auto content = coravelle::DialogueContent::fromFile(
        (std::filesystem::path(CORAVELLE_RESOURCE_DIR) / coravelle::DialogueContent::kRelativePath).string());
    platform::SeededRandomSource random(seed);
    for (int arg = 4; arg < argc; ++arg) {
      int level = 0;
      if (!readNumber(argv[arg], level) || level < 1 || level > 3) return usage();
      auto field = [&](int line, const char* name) { return content.field(sex, number, level, line, name); };
      for (int line = 1;; ++line) {
        if (line > 50 || field(line, "correctAnswer").empty()) {
          std::cerr << "e2e_plan: " << sex << ' ' << number << " has no line " << line << " of level "
                    << level << " before its end\n";
          return 1;
        }
        if (shows(field(line, "question"))) std::cout << level << " bubble\n";
        std::cout << level << " reply " << coravelle::correctReplyButton(coravelle::drawInRange(random, 1, 4))
                  << '\n';
        if (shows(field(line, "charCResponse"))) std::cout << level << " bubble\n";
        if (coravelle::endsLevel(field(line, "end"))) {
          // A won level's last line without a win text waits on the empty bubble.
          if (field(line, "wintext").empty()) std::cout << level << " bubble\n";
          break;
        }
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "e2e_plan: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

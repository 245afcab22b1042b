// Tells the end-to-end playthrough where the right reply lies: for the seed the game runs with
// (the setting random.seed), the button that shows the correct reply on each line, in the order
// the lines come, one number (1 to 4) a line. It draws from the same random source the game
// makes for a fixed seed, exactly as the conversation engine draws a line's layout, and nothing
// else in the game draws from it.
//
//   e2e_layouts SEED COUNT
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string_view>
#include <system_error>

#include "main/CharacterLayout.hpp"
#include "platform/random/RandomSource.hpp"

namespace {

template <typename Number>
bool readNumber(std::string_view text, Number& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 0;
  int count = 0;
  if (argc != 3 || !readNumber(argv[1], seed) || seed == 0 || seed > (std::uint64_t{1} << 53) ||
      !readNumber(argv[2], count) || count < 0) {
    std::cerr << "usage: e2e_layouts SEED COUNT  (SEED 1 to 2^53, as the setting random.seed)\n";
    return 2;
  }
  platform::SeededRandomSource random(seed);
  for (int line = 0; line < count; ++line)
    std::cout << coravelle::correctReplyButton(coravelle::drawInRange(random, 1, 4)) << '\n';
  return 0;
}

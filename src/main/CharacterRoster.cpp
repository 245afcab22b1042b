/*
 * Holds the fixed facts of the sixteen characters in two constant tables and hands out references
 * to their rows. A row is found by position, while the store keys are built from its number text,
 * so row order and number must agree. The references stay valid for the whole run of the program.
 */
#include "main/CharacterRoster.hpp"

#include <array>
#include <stdexcept>
#include <string_view>

namespace coravelle {

namespace {

// sex, number, event name, image, meet scene, date scene, wonLevel entry, won mark, won-meet tail,
// chat, chat scene, chat icon, Source after a won chat. The Source texts and the won-meet tails
// are sent exactly so, blanks included.
const std::array<CharacterFacts, 6> girls = {{
    {"female", "1", "Girl 1 - Eva", 1, 1, 18, 10, 4},
    {"female", "2", "Girl 2 - Jessica", 2, 2, 18, 11, 4},
    {"female", "3", "Girl 3 - Rachel", 3, 3, 18, 12, 4},
    {"female", "4", "Girl 4 - Alice", 4, 4, 18, 13, 4},
    {"female", "5", "Girl 5 - Annie", 5, 5, 18, 14, 4},
    {"female", "6", "Girl 6 - Samantha", 6, 6, 17, 15, 4, "", true, 2, 1, "Chat Win Screen"},
}};

// Columns follow the field order of CharacterFacts, and those left out at the end take its
// defaults: boy 1 has no chat and an empty won-meet tail. Image numbers go on from the girls' 1 to
// 6, so boy 1 has 7.
const std::array<CharacterFacts, 10> boys = {{
    {"male", "1", "Boy 1 - Travis", 7, 1, 18, 0, 3},
    {"male", "2", "Boy 2 - Remy", 8, 2, 18, 1, 3},
    {"male", "3", "Boy 3 - Blake", 9, 3, 18, 2, 3},
    {"male", "4", "Boy 4 - Liam", 10, 10, 18, 3, 3, " "},
    {"male", "5", "Boy 5 - Harvey", 11, 5, 18, 4, 3, " "},
    {"male", "6", "Boy 6 - Joshua", 12, 7, 12, 5, 3, "", true, 1, 2, "Chat  Win Screen"},
    {"male", "7", "Boy 7 - Julian", 13, 8, 13, 6, 3, "", true, 1, 3, "Chat  Win Screen"},
    {"male", "8", "Boy 8 - Nicholas", 14, 9, 14, 7, 3, "", true, 1, 4, "Chat  Win Screen"},
    {"male", "9", "Boy 9 - Levi", 15, 4, 15, 8, 3, "", true, 1, 5, "Chat  Win Screen"},
    {"male", "10", "Boy 10 - David", 16, 11, 16, 9, 3, "", true, 1, 6, "Chat Win Screen"},
}};

}  // namespace

std::string CharacterFacts::statsKey() const {
  // Girl 6 gives "femaleCharacter6Stats"; the status mark's key differs only in its lower-case
  // "stat" ending.
  return std::string(sex) + "Character" + number + "Stats";
}

std::string CharacterFacts::statKey() const {
  return std::string(sex) + "Character" + number + "stat";
}

bool CharacterFacts::female() const {
  // The view compares the characters; == on the plain pointers would compare addresses.
  return std::string_view(sex) == "female";
}

const CharacterFacts& femaleFacts(int number) {
  // Checked before the cast, since 0 would otherwise wrap round to a huge index.
  if (number < 1 || number > static_cast<int>(girls.size()))
    throw std::out_of_range("no girl " + std::to_string(number) + " in the roster");
  return girls[static_cast<std::size_t>(number - 1)];
}

const CharacterFacts& maleFacts(int number) {
  if (number < 1 || number > static_cast<int>(boys.size()))
    throw std::out_of_range("no boy " + std::to_string(number) + " in the roster");
  // Numbers start at 1 and rows at 0, so boy 10 is boys[9].
  return boys[static_cast<std::size_t>(number - 1)];
}

}  // namespace coravelle

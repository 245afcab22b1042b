#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {
class RandomSource;
}  // namespace platform

namespace coravelle {

// The tables of the conversation engine that do not depend on the screen.

// Where the four replies go in each of the four layouts: for layout 1 to 4 and button 1 to 4,
// which reply the button shows: 0 the correct one, 1 to 3 the other three.
inline constexpr std::array<std::array<int, 4>, 4> kReplyLayouts = {{
    {0, 1, 2, 3},
    {3, 2, 1, 0},
    {2, 3, 0, 1},
    {1, 0, 3, 2},
}};

// One draw of the random source as a whole number from minNum to maxNum, each equally likely;
// a line's reply layout is drawInRange(random, 1, 4).
int drawInRange(platform::RandomSource& random, int minNum, int maxNum);
// The button (1 to 4) that shows the correct reply in a layout (1 to 4).
int correctReplyButton(int layout);

// Whether a line's `end` field ends the level: it reads "yes", blanks around it aside.
bool endsLevel(std::string_view endField);

// The top of a reply's text within its button (1 to 4), from the height its text took.
double replyTextOffset(int button, double height);
// The top of a rectify reply's text within its button, from the height its text took.
double rectifyTextOffset(double height);

// The text with every "player name" in it, in any mix of capitals, replaced by the name.
std::string replacePlayerName(std::string_view text, std::string_view name);

}  // namespace coravelle

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "music/Song.hpp"

namespace music {

// Writing aids for the songs.

// `pattern` (in the phrase format) with each placeholder note replaced: fill("R/4 F/4",
// {{"R", "F2"}, {"F", "C3"}}) gives "F2/4 C3/4". A placeholder may stand for a chord ("X" for
// "A3+C4+E4").
std::string fill(std::string_view pattern,
                 std::initializer_list<std::pair<std::string_view, std::string_view>> names);

// A drum grid, one character per step of `unit` beats from `startBeat`: 'X' accent, 'x' normal,
// 'o' soft, '-' ghost, '.' rest; spaces and '|' are skipped. Every hit has `pitch`.
std::vector<Note> steps(std::string_view grid, double startBeat, double unit = 0.25, float velocity = 0.8f,
                        int pitch = 60);

}  // namespace music

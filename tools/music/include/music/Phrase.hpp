#pragma once

#include <string_view>
#include <vector>

#include "music/Song.hpp"

namespace music {

// The MIDI number of a note name: "C4" = 60, "Eb3", "F#5", "Bb1". Throws std::invalid_argument
// on anything else.
int pitch(std::string_view name);

// Reads a line of music written as space-separated tokens, each `notes/length[marks]`:
//   notes   a pitch name, several joined by '+' for a chord ("A3+C4+E4"), or 'r' for a rest
//   length  in units of `unit` beats (a sixteenth by default)
//   marks   '.' short (staccato), '_' held to the full length, '!' accent, '?' ghost (soft)
// A '|' token is a bar line for the reader and is skipped. Notes start at `startBeat`.
// Throws std::invalid_argument naming the bad token.
std::vector<Note> phrase(std::string_view text, double startBeat, double unit = 0.25, float velocity = 0.8f);

// The length in beats of a line written as above.
double phraseBeats(std::string_view text, double unit = 0.25);

// Appends `more` to `notes`.
void append(std::vector<Note>& notes, const std::vector<Note>& more);

}  // namespace music

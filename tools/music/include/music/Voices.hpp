#pragma once

#include <vector>

#include "music/Rng.hpp"
#include "music/Song.hpp"

namespace music {

struct NoteContext {
  int rate = 22050;
  double secondsPerBeat = 0.5;
  float brightness = 0.5f;
};

// The mono samples of one note from its onset to the end of its release (or natural decay).
// Pitched voices read `note.pitch`; drums read only the velocity and the brightness.
std::vector<float> renderNote(Voice voice, const Note& note, const NoteContext& context, Rng& rng);

// The drum voices, called by renderNote.
std::vector<float> renderDrum(Voice voice, const Note& note, const NoteContext& context, Rng& rng);

bool isDrum(Voice voice);

}  // namespace music

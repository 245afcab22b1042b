/*
 * Computes a loop's length in frames and refuses lengths that are not whole, as rounding would
 * shift the beat on every repeat. At 98 BPM, 48 beats fit at 44100 Hz but come to 1410612.24
 * frames at 48000 Hz.
 */
#include "music/Song.hpp"

#include <cmath>
#include <stdexcept>

namespace music {

std::int64_t loopFrames(const Song& song, int rate) {
  if (song.bpm <= 0 || song.bars <= 0 || song.beatsPerBar <= 0 || rate <= 0) {
    throw std::invalid_argument(song.name + ": tempo, bars and rate must be positive");
  }
  const double frames = song.beats() * 60.0 * rate / song.bpm;
  const double whole = std::round(frames);
  if (std::abs(frames - whole) > 1e-6) {
    throw std::invalid_argument(song.name + ": its bars are not a whole number of frames at " +
                                std::to_string(rate) + " Hz");
  }
  return static_cast<std::int64_t>(whole);
}

}  // namespace music

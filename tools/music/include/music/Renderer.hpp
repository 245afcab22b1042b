#pragma once

#include "music/Song.hpp"
#include "music/StereoBuffer.hpp"

namespace music {

// Renders a song as one seamless loop of exactly loopFrames(song, rate) frames.
//
// Every note is rendered on its own and added cyclically: what rings past the end of the loop
// (releases, decays) is mixed back into its start. The effects and the master chain (echo,
// reverb, DC and low-pass filters, compressor) run over the loop twice and keep the second
// pass, so their state at the start is the state the end leaves behind. The result peaks at
// `peakDbfs`.
StereoBuffer render(const Song& song, int rate, double peakDbfs = -3.0);

// The loop before the master chain: notes and effects at their own levels, not normalised.
// Useful to weigh one track against another.
StereoBuffer mix(const Song& song, int rate);

}  // namespace music

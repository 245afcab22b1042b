#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "music/StereoBuffer.hpp"

namespace music {

// A 16-bit PCM RIFF WAVE file of `buffer`: stereo, or mono (the channels' mean) when
// `channels` is 1. Samples are rounded and clamped to the 16-bit range.
std::vector<std::uint8_t> encodeWav(const StereoBuffer& buffer, int channels);

// Writes encodeWav's bytes to `path`; false (with `error` naming the file) on failure.
bool writeWav(const std::string& path, const StereoBuffer& buffer, int channels, std::string& error);

}  // namespace music

#pragma once

#include <optional>
#include <string>

namespace platform {

// The length of a sound file read from its headers alone: RIFF WAVE (any sample format, from the
// data size and byte rate), Ogg Vorbis and Ogg Opus (from the last page's granule position).
// Returns nothing and sets `error` (naming the file) when the file can't be read or isn't one
// of those.
std::optional<double> soundFileDurationMs(const std::string& path, std::string& error);

// The sample rate a sound file declares in its headers (WAV, Ogg Vorbis; Ogg Opus decodes at
// 48 kHz); nothing when the file can't be read or isn't one of those.
std::optional<int> soundFileSampleRate(const std::string& path);

}  // namespace platform

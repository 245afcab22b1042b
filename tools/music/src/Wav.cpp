/*
 * Converts stereo float audio into a 16-bit PCM WAV image in memory, then saves that image to
 * disk. The encoder allocates the full size up front and fills it through one running offset, so
 * header fields and samples must be emitted in file order.
 */
#include "music/Wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace music {

namespace {

// Writes little-endian bytes at `at` into a buffer already sized for them; returns the end.
std::size_t putLE(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
  // Lowest byte goes first: 0x1234 over two bytes is stored as 34 12.
  for (int i = 0; i < bytes; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
  return at + static_cast<std::size_t>(bytes);
}

std::int16_t toPcm(float sample) {
  // Rounding happens before the clamp, so 1.0 gives 32767, -1.0 gives -32767, and 2.0 (65534)
  // saturates at 32767 instead of wrapping.
  const long value = std::lround(static_cast<double>(sample) * 32767.0);
  return static_cast<std::int16_t>(std::clamp<long>(value, -32768, 32767));
}

}  // namespace

// Expects channels to be 1 or 2, since the size scales with it while the loop writes one or two
// samples per frame.
std::vector<std::uint8_t> encodeWav(const StereoBuffer& buffer, int channels) {
  const std::uint32_t frames = static_cast<std::uint32_t>(buffer.frames());
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
  const std::uint32_t dataSize = frames * blockAlign;
  std::vector<std::uint8_t> out(44 + std::size_t{dataSize});
  std::size_t at = 0;
  const auto tag = [&](const char* text) {
    std::copy(text, text + 4, out.begin() + static_cast<std::ptrdiff_t>(at));
    at += 4;
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8.
  at = putLE(out, at, 36 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  at = putLE(out, at, 16, 4);
  at = putLE(out, at, 1, 2);  // integer PCM
  at = putLE(out, at, static_cast<std::uint32_t>(channels), 2);
  at = putLE(out, at, static_cast<std::uint32_t>(buffer.rate), 4);
  at = putLE(out, at, static_cast<std::uint32_t>(buffer.rate) * blockAlign, 4);
  at = putLE(out, at, blockAlign, 2);
  at = putLE(out, at, 16, 2);  // bits per sample
  tag("data");
  at = putLE(out, at, dataSize, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    if (channels == 1) {
      // Averaging keeps two full-scale channels at full scale, where a plain sum would clip.
      at = putLE(out, at, static_cast<std::uint16_t>(toPcm(0.5f * (buffer.left[i] + buffer.right[i]))), 2);
    } else {
      at = putLE(out, at, static_cast<std::uint16_t>(toPcm(buffer.left[i])), 2);
      at = putLE(out, at, static_cast<std::uint16_t>(toPcm(buffer.right[i])), 2);
    }
  }
  return out;
}

bool writeWav(const std::string& path, const StereoBuffer& buffer, int channels, std::string& error) {
  const std::vector<std::uint8_t> bytes = encodeWav(buffer, channels);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so the check below catches late write errors as well as a
  // failed open.
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace music

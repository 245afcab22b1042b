/*
 * Finds the length and sample rate of WAV and Ogg sounds from their headers, without decoding any
 * audio. Both public functions open the file at its end to learn its size and pick the format from
 * the first 12 bytes. They then walk the WAV chunks or read the first Ogg page. Reads may come
 * back short near the end of the file, so the parsers compare sizes before they index.
 */
#include "platform/audio/SoundFileInfo.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {

namespace {

// Builds the number from the last byte down, least significant byte first: 44 AC 00 00 gives
// 0xAC44, which is 44100. At most 8 bytes fit.
std::uint64_t readLE(const std::uint8_t* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

std::vector<std::uint8_t> readRange(std::ifstream& in, std::uint64_t from, std::uint64_t count) {
  std::vector<std::uint8_t> bytes(count);
  // A short read leaves the stream in a failed state, in which seekg would not move; clearing it
  // lets the next range be read.
  in.clear();
  in.seekg(static_cast<std::streamoff>(from));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  // Cut to what was really read, so callers can trust size().
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
  return bytes;
}

std::optional<double> wavDuration(std::ifstream& in, std::uint64_t fileSize) {
  // The first chunk follows the 12 bytes of "RIFF", the size and "WAVE".
  std::uint64_t offset = 12;
  std::uint64_t byteRate = 0;
  while (offset + 8 <= fileSize) {
    // 8 bytes of chunk header plus the first 16 of its body; the byte rate sits 8 bytes into the
    // "fmt " body, at index 16 here.
    const auto header = readRange(in, offset, 24);
    if (header.size() < 8) return std::nullopt;
    const std::uint64_t size = readLE(&header[4], 4);
    if (std::memcmp(header.data(), "fmt ", 4) == 0 && header.size() >= 20) {
      byteRate = readLE(&header[16], 4);
    } else if (std::memcmp(header.data(), "data", 4) == 0) {
      // The rate has to be known before the data chunk is reached; this also keeps the division
      // below from dividing by zero.
      if (byteRate == 0) return std::nullopt;
      // A writer that streamed the file may leave the size open; the rest of the file counts then.
      const std::uint64_t dataSize = std::min(size, fileSize - (offset + 8));
      // For example, 88200 bytes at 176400 bytes per second last 500 ms.
      return static_cast<double>(dataSize) * 1000.0 / static_cast<double>(byteRate);
    }
    // Chunks are padded to an even length: a size of 5 moves the offset by 8 + 5 + 1 = 14.
    offset += 8 + size + (size & 1);
  }
  return std::nullopt;
}

std::optional<double> oggDuration(std::ifstream& in, std::uint64_t fileSize) {
  const auto first = readRange(in, 0, 4096);
  if (first.size() < 28) return std::nullopt;
  const std::uint32_t serial = static_cast<std::uint32_t>(readLE(&first[14], 4));
  const std::size_t segments = first[26];
  // The page header is 27 bytes plus one byte per segment, so with one segment the packet starts
  // at 28.
  const std::size_t packet = 27 + segments;
  if (first.size() < packet + 19) return std::nullopt;
  const std::uint8_t* p = &first[packet];
  double rate = 0;
  std::uint64_t preSkip = 0;
  if (std::memcmp(p, "\x01vorbis", 7) == 0) {
    rate = static_cast<double>(readLE(p + 12, 4));
  } else if (std::memcmp(p, "OpusHead", 8) == 0) {
    rate = 48000;  // Opus granule positions always count at 48 kHz
    preSkip = readLE(p + 10, 2);
  }
  if (rate <= 0) return std::nullopt;

  // The last page of the stream carries the total sample count as its granule position.
  const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, 65536);
  // An Ogg page is at most 65307 bytes long, so a last page that ends the file begins within this
  // tail.
  const auto tail = readRange(in, fileSize - tailSize, tailSize);
  // Searches backwards so that the last matching page is found first. The index is unsigned, so
  // the loop leaves at 0 before the decrement could wrap; a tail under 27 bytes never enters it.
  for (std::size_t i = tail.size() >= 27 ? tail.size() - 27 : 0; i + 27 <= tail.size(); --i) {
    if (std::memcmp(&tail[i], "OggS", 4) == 0 && tail[i + 4] == 0 && readLE(&tail[i + 14], 4) == serial) {
      const std::uint64_t granule = readLE(&tail[i + 6], 8);
      if (granule == ~std::uint64_t{0}) return std::nullopt;
      // An Opus granule of 96312 with a pre-skip of 312 leaves 96000 samples, or 2000 ms. A
      // granule at or below the pre-skip gives 0 rather than wrapping.
      return static_cast<double>(granule > preSkip ? granule - preSkip : 0) * 1000.0 / rate;
    }
    if (i == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> soundFileDurationMs(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    error = "cannot open sound file " + path;
    return std::nullopt;
  }
  const auto fileSize = static_cast<std::uint64_t>(in.tellg());
  const auto magic = readRange(in, 0, 12);
  std::optional<double> duration;
  if (magic.size() == 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
      std::memcmp(&magic[8], "WAVE", 4) == 0) {
    duration = wavDuration(in, fileSize);
  } else if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) {
    duration = oggDuration(in, fileSize);
  }
  if (!duration) error = "not a readable WAV or Ogg sound: " + path;
  return duration;
}

std::optional<int> soundFileSampleRate(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const auto fileSize = static_cast<std::uint64_t>(in.tellg());
  const auto magic = readRange(in, 0, 12);
  if (magic.size() == 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
      std::memcmp(&magic[8], "WAVE", 4) == 0) {
    for (std::uint64_t offset = 12; offset + 8 <= fileSize;) {
      // 16 bytes are enough here: the sample rate lies 4 bytes into the "fmt " body, at index 12.
      const auto header = readRange(in, offset, 16);
      if (header.size() < 8) return std::nullopt;
      const std::uint64_t size = readLE(&header[4], 4);
      if (std::memcmp(header.data(), "fmt ", 4) == 0) {
        if (header.size() < 16) return std::nullopt;
        const auto rate = readLE(&header[12], 4);
        // The upper bound also keeps the value well within int for the cast.
        if (rate == 0 || rate > 384000) return std::nullopt;
        return static_cast<int>(rate);
      }
      offset += 8 + size + (size & 1);
    }
    return std::nullopt;
  }
  if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) {
    const auto first = readRange(in, 0, 4096);
    if (first.size() < 28) return std::nullopt;
    const std::size_t packet = 27 + std::size_t{first[26]};
    if (first.size() < packet + 16) return std::nullopt;
    const std::uint8_t* p = &first[packet];
    if (std::memcmp(p, "OpusHead", 8) == 0) return 48000;
    if (std::memcmp(p, "\x01vorbis", 7) == 0) {
      const auto rate = readLE(p + 12, 4);
      if (rate > 0 && rate <= 384000) return static_cast<int>(rate);
    }
  }
  return std::nullopt;
}

}  // namespace platform

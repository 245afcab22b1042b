#include "music/Wav.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace music {

namespace {

void putLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xff));
}

std::int16_t toPcm(float sample) {
  const long value = std::lround(static_cast<double>(sample) * 32767.0);
  return static_cast<std::int16_t>(std::clamp<long>(value, -32768, 32767));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(const StereoBuffer& buffer, int channels) {
  const std::uint32_t frames = static_cast<std::uint32_t>(buffer.frames());
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels) * 2;
  const std::uint32_t dataSize = frames * blockAlign;
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataSize);
  const auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
  tag("RIFF");
  putLE(out, 36 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  putLE(out, 16, 4);
  putLE(out, 1, 2);  // integer PCM
  putLE(out, static_cast<std::uint32_t>(channels), 2);
  putLE(out, static_cast<std::uint32_t>(buffer.rate), 4);
  putLE(out, static_cast<std::uint32_t>(buffer.rate) * blockAlign, 4);
  putLE(out, blockAlign, 2);
  putLE(out, 16, 2);  // bits per sample
  tag("data");
  putLE(out, dataSize, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    if (channels == 1) {
      putLE(out, static_cast<std::uint16_t>(toPcm(0.5f * (buffer.left[i] + buffer.right[i]))), 2);
    } else {
      putLE(out, static_cast<std::uint16_t>(toPcm(buffer.left[i])), 2);
      putLE(out, static_cast<std::uint16_t>(toPcm(buffer.right[i])), 2);
    }
  }
  return out;
}

bool writeWav(const std::string& path, const StereoBuffer& buffer, int channels, std::string& error) {
  const std::vector<std::uint8_t> bytes = encodeWav(buffer, channels);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace music

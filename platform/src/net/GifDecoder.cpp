// Our own GIF reader: the promotion pictures and every web picture come from outside, and a
// decoder that reads on past damage, or guesses where the next block starts, allocates what the
// bytes say. This one follows the blocks exactly and decodes only what it has checked.
#include "GifDecoder.hpp"

#include <array>
#include <cstring>

namespace platform::gif {
namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr int kMaxCodeBits = 12;
constexpr int kMinMinimumCodeSize = 2;
constexpr int kMaxMinimumCodeSize = 8;

long le16(const std::uint8_t* p) {
  return p[0] | (long{p[1]} << 8);
}

std::size_t colourTableBytes(std::uint8_t flags) {
  return (flags & 0x80) ? 3 * (std::size_t{2} << (flags & 7)) : 0;
}

// Moves past a run of data sub-blocks and its empty block; false when the data ends first.
bool skipSubBlocks(const std::uint8_t* data, std::size_t size, std::size_t& at) {
  while (at < size && data[at] != 0) at += 1 + std::size_t{data[at]};
  if (at >= size) return false;
  ++at;
  return true;
}

// Where the first image starts, and what the graphic control before it says.
struct FirstImage {
  std::size_t at = 0;  // the image descriptor; 0 when there is none
  int transparent = -1;
};

// The one block walk both the check and the decoder use. Calls `image(at)` for each image
// descriptor (its 10 bytes present), which returns false to stop; returns the damage, if any.
template <typename OnImage>
std::string walkBlocks(const std::uint8_t* data, std::size_t size, FirstImage& first, OnImage image) {
  std::size_t at = 13 + colourTableBytes(data[10]);
  int transparent = -1;
  while (at < size) {
    const std::uint8_t introducer = data[at];
    if (introducer == kTrailer) return {};
    if (introducer == kExtension) {
      if (at + 2 >= size) return {};
      if (data[at + 1] == kGraphicControl) {
        if (data[at + 2] == 0) return "a graphic control block at byte " + std::to_string(at) + " is empty";
        if (data[at + 2] >= 4 && at + 6 < size) transparent = (data[at + 3] & 1) ? data[at + 6] : -1;
      }
      at += 2;
      if (!skipSubBlocks(data, size, at)) return {};
      continue;
    }
    if (introducer != kImage)
      return "a stray byte at byte " + std::to_string(at) + " where a block should start";
    if (at + 10 > size) return {};  // an image descriptor cut short: nothing to decode
    if (first.at == 0) {
      first.at = at;
      first.transparent = transparent;
    }
    const std::size_t descriptor = at;
    if (!image(descriptor)) return {};
    at += 10 + colourTableBytes(data[descriptor + 9]);
    if (at >= size) return {};
    if (data[at] < kMinMinimumCodeSize || data[at] > kMaxMinimumCodeSize) {
      return "the image at byte " + std::to_string(descriptor) + " has an LZW code size of " +
             std::to_string(data[at]);
    }
    ++at;
    if (!skipSubBlocks(data, size, at)) return {};
    transparent = -1;  // a graphic control applies to the one image after it
  }
  return {};
}

// Reads the bytes of a run of data sub-blocks in turn, then -1.
class SubBlocks {
 public:
  SubBlocks(const std::uint8_t* data, std::size_t size, std::size_t at) : data_(data), size_(size), at_(at) {}

  int next() {
    while (left_ == 0) {
      if (ended_ || at_ >= size_ || data_[at_] == 0) {
        ended_ = true;
        return -1;
      }
      left_ = data_[at_++];
    }
    if (at_ >= size_) {
      ended_ = true;
      return -1;
    }
    --left_;
    return data_[at_++];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_;
  std::size_t left_ = 0;
  bool ended_ = false;
};

// Reads LZW codes, least significant bit first.
class CodeReader {
 public:
  explicit CodeReader(SubBlocks& bytes) : bytes_(bytes) {}

  int read(int bits) {
    while (count_ < bits) {
      const int byte = bytes_.next();
      if (byte < 0) return -1;
      buffer_ |= static_cast<std::uint32_t>(byte) << count_;
      count_ += 8;
    }
    const int code = static_cast<int>(buffer_ & ((1u << bits) - 1));
    buffer_ >>= bits;
    count_ -= bits;
    return code;
  }

 private:
  SubBlocks& bytes_;
  std::uint32_t buffer_ = 0;
  int count_ = 0;
};

// Hands out the rows of an image in the order its pixels arrive, interlaced or not.
class Rows {
 public:
  Rows(long height, bool interlaced) : height_(height), interlaced_(interlaced) {}

  long row() const { return row_; }
  bool done() const { return row_ < 0; }

  void advance() {
    if (!interlaced_) {
      row_ = row_ + 1 < height_ ? row_ + 1 : -1;
      return;
    }
    static constexpr long kStart[] = {0, 4, 2, 1};
    static constexpr long kStep[] = {8, 8, 4, 2};
    row_ += kStep[pass_];
    while (row_ >= height_) {
      if (++pass_ == 4) {
        row_ = -1;
        return;
      }
      row_ = kStart[pass_];
    }
  }

 private:
  long height_;
  bool interlaced_;
  long row_ = 0;
  int pass_ = 0;
};

}  // namespace

bool isGif(const std::uint8_t* data, std::size_t size) {
  return size >= 13 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0);
}

Walk walk(const std::uint8_t* data, std::size_t size, int maxSide) {
  const auto inRange = [maxSide](long w, long h) { return w > 0 && h > 0 && w <= maxSide && h <= maxSide; };
  Walk result;
  result.width = le16(data + 6);
  result.height = le16(data + 8);
  if (!inRange(result.width, result.height)) return result;
  bool outOfRange = false;
  FirstImage first;
  result.damage = walkBlocks(data, size, first, [&](std::size_t at) {
    const long w = le16(data + at + 5);
    const long h = le16(data + at + 7);
    if (inRange(w, h)) return true;
    result.width = w;
    result.height = h;
    outOfRange = true;
    return false;
  });
  if (result.damage.empty() && !outOfRange && first.at == 0) result.damage = "it holds no image";
  return result;
}

bool decodeFirstImage(const std::uint8_t* data, std::size_t size, PixelImage& image, std::string& error) {
  FirstImage first;
  error = walkBlocks(data, size, first, [](std::size_t) { return false; });
  if (!error.empty()) return false;
  if (first.at == 0) {
    error = "it holds no image";
    return false;
  }
  const std::uint8_t* descriptor = data + first.at;
  const long width = le16(descriptor + 5);
  const long height = le16(descriptor + 7);
  const std::uint8_t flags = descriptor[9];
  std::size_t at = first.at + 10;

  // The image's own colour table, else the screen's.
  const std::uint8_t* table = nullptr;
  std::size_t colours = 0;
  if (flags & 0x80) {
    table = data + at;
    colours = colourTableBytes(flags) / 3;
    at += colourTableBytes(flags);
  } else if (data[10] & 0x80) {
    table = data + 13;
    colours = colourTableBytes(data[10]) / 3;
  }
  if (!table) {
    error = "its image has no colour table";
    return false;
  }
  if (at >= size || width <= 0 || height <= 0) {
    error = "its image data is missing";
    return false;
  }
  const int minimumCodeSize = data[at++];

  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  const auto put = [&](long x, long y, int index) {
    std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x)) *
                                  4];
    if (static_cast<std::size_t>(index) < colours) {
      std::memcpy(p, table + 3 * index, 3);
    } else {
      p[0] = p[1] = p[2] = 0;  // an index past the table: black
    }
    p[3] = index == first.transparent ? 0 : 255;
  };

  SubBlocks bytes(data, size, at);
  CodeReader codes(bytes);
  Rows rows(height, (flags & 0x40) != 0);
  long x = 0;
  const int clear = 1 << minimumCodeSize;
  const int end = clear + 1;
  int codeBits = minimumCodeSize + 1;
  int next = clear + 2;
  int previous = -1;
  int firstOfPrevious = 0;
  std::array<std::uint16_t, 1 << kMaxCodeBits> prefix{};
  std::array<std::uint8_t, 1 << kMaxCodeBits> suffix{};
  std::array<std::uint8_t, (1 << kMaxCodeBits) + 1> stack{};
  for (int i = 0; i < clear; ++i) suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);

  const auto damaged = [&](const char* why) {
    image = {};
    error = why;
    return false;
  };
  while (!rows.done()) {
    int code = codes.read(codeBits);
    if (code < 0 || code == end) return damaged("its image data ends before the picture is complete");
    if (code == clear) {
      codeBits = minimumCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    std::size_t depth = 0;
    if (previous < 0) {
      if (code >= clear) return damaged("its image data is damaged");
      stack[depth++] = static_cast<std::uint8_t>(code);
      firstOfPrevious = code;
      previous = code;
    } else {
      const int current = code;
      if (code > next || (code == next && next >= (1 << kMaxCodeBits)))
        return damaged("its image data is damaged");
      if (code == next) {
        stack[depth++] = static_cast<std::uint8_t>(firstOfPrevious);
        code = previous;
      }
      while (code >= clear) {
        stack[depth++] = suffix[static_cast<std::size_t>(code)];
        code = prefix[static_cast<std::size_t>(code)];
      }
      stack[depth++] = static_cast<std::uint8_t>(code);
      firstOfPrevious = code;
      if (next < (1 << kMaxCodeBits)) {
        prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
        suffix[static_cast<std::size_t>(next)] = static_cast<std::uint8_t>(code);
        ++next;
        if (next == (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
      }
      previous = current;
    }
    // The string comes out last character first.
    while (depth > 0 && !rows.done()) {
      put(x, rows.row(), stack[--depth]);
      if (++x == width) {
        x = 0;
        rows.advance();
      }
    }
  }
  return true;
}

}  // namespace platform::gif

// Feeds arbitrary bytes to the picture decoder that reads the promotion picture and every other
// picture from the web.
#include <cstddef>
#include <cstdint>

#include "platform/net/PictureDecoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::PictureDecode decoded = platform::decodePicture(data, size);
  if (decoded) {
    // A decoded picture is within the size limit and holds exactly its pixels.
    if (decoded.image.width <= 0 || decoded.image.height <= 0 ||
        decoded.image.width > platform::kMaxPictureSide || decoded.image.height > platform::kMaxPictureSide)
      __builtin_trap();
    const std::size_t expected = static_cast<std::size_t>(decoded.image.width) * decoded.image.height * 4;
    if (decoded.image.rgba.size() != expected) __builtin_trap();
  }
  return 0;
}

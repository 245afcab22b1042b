#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/PixelImage.hpp"

namespace platform {

// One SVG file loaded with librsvg. Its intrinsic size is in design pixels (CSS pixels at
// 96 dpi): the width and height attributes, or the viewBox's size when they are missing or
// relative. Art is drawn at a scale, so the same document serves every window size.
class SvgDocument {
 public:
  // Throws std::runtime_error naming the file, with librsvg's message, when the file cannot
  // be read or parsed, or has no size.
  explicit SvgDocument(const std::string& file);
  ~SvgDocument();
  SvgDocument(const SvgDocument&) = delete;
  SvgDocument& operator=(const SvgDocument&) = delete;

  const std::string& file() const;
  double width() const;
  double height() const;
  bool hasElement(std::string_view id) const;

  // The whole document, or only the element with the given id (with its descendants, at its
  // place in the document), drawn on a transparent picture of ceil(width * scale) x
  // ceil(height * scale) pixels, straight RGBA. Throws std::runtime_error for an unknown id, a
  // scale that is not positive or a picture too large to make.
  PixelImage render(double scale, std::string_view elementId = {}) const;

  // A part of that picture: its pixels from (x, y), width x height of them (cut to the whole
  // picture), for art much larger than the screen that shows it.
  struct Part {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  PixelImage render(double scale, std::string_view elementId, Part part) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

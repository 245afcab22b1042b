#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/display/PixelImage.hpp"
#include "platform/gfx/SvgDocument.hpp"

namespace platform {

// Art pictures on demand: "this file (or this element of it) at this scale", rasterised once
// and kept in a least-recently-used cache bounded by a memory budget. Scales are rounded to
// 1/64, so a window resized by a hair reuses its pictures. Loaded documents are kept too, up to
// a count. A picture handed out stays valid for its holder after the cache lets it go.
class SvgRasterizer {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{128} << 20;
  static constexpr std::size_t kDefaultMaxDocuments = 32;

  explicit SvgRasterizer(std::size_t budgetBytes = kDefaultBudgetBytes,
                         std::size_t maxDocuments = kDefaultMaxDocuments);

  // The picture for the key; the same object while it stays cached. Throws as SvgDocument does.
  std::shared_ptr<const PixelImage> image(const std::string& file, double scale,
                                          const std::string& elementId = {});
  // The loaded document, for its size. Throws as SvgDocument does.
  std::shared_ptr<const SvgDocument> document(const std::string& file);

  // Lets pictures go, least recently used first, until at most targetBytes stay, and closes
  // every loaded document. For memory pressure, or after a screen change.
  void trim(std::size_t targetBytes = 0);
  void clear();

  std::size_t cachedBytes() const { return bytes_; }
  std::size_t cachedImages() const { return images_.size(); }
  std::size_t loadedDocuments() const { return documents_.size(); }
  std::size_t budgetBytes() const { return budget_; }
  void setBudgetBytes(std::size_t budgetBytes);

  static double roundScale(double scale);

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<const PixelImage> image;
  };
  struct LoadedDocument {
    std::string file;
    std::shared_ptr<const SvgDocument> document;
  };

  void evictTo(std::size_t targetBytes);

  std::size_t budget_;
  std::size_t maxDocuments_;
  std::size_t bytes_ = 0;
  std::list<Entry> images_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> imageIndex_;
  std::list<LoadedDocument> documents_;  // most recently used first
  std::unordered_map<std::string, std::list<LoadedDocument>::iterator> documentIndex_;
};

}  // namespace platform

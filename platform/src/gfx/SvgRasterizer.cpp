/*
 * Draws SVG art at a requested scale and caches both parsed documents and finished pictures. Each
 * cache is a list with the latest used entry in front and an index of list iterators: a hit moves
 * to the front, and eviction takes from the back. Documents are limited by number, pictures by
 * their total bytes in bytes_. Callers share ownership, so an evicted picture stays valid for
 * those who hold it.
 */
#include "platform/gfx/SvgRasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

SvgRasterizer::SvgRasterizer(std::size_t budgetBytes, std::size_t maxDocuments)
    : budget_(budgetBytes), maxDocuments_(maxDocuments) {}

double SvgRasterizer::roundScale(double scale) {
  if (!(scale > 0) || !std::isfinite(scale))
    throw std::runtime_error("art drawn at a scale that is not positive");
  // Rounds to the nearest 64th, at least one, so close scales share a picture: 1.01 gives 65/64.
  return std::max(1.0, std::round(scale * 64)) / 64;
}

std::shared_ptr<const SvgDocument> SvgRasterizer::document(const std::string& file) {
  if (const auto found = documentIndex_.find(file); found != documentIndex_.end()) {
    // Splicing moves the node without copying it, so the iterator in the index stays valid.
    documents_.splice(documents_.begin(), documents_, found->second);
    return found->second->document;
  }
  auto loaded = std::make_shared<const SvgDocument>(file);
  if (maxDocuments_ == 0) return loaded;
  documents_.push_front({file, loaded});
  documentIndex_[file] = documents_.begin();
  // The limit is at least 1 here and the new document is in front, so it is not dropped.
  while (documents_.size() > maxDocuments_) {
    documentIndex_.erase(documents_.back().file);
    documents_.pop_back();
  }
  return loaded;
}

std::shared_ptr<const PixelImage> SvgRasterizer::image(const std::string& file, double scale,
                                                       const std::string& elementId) {
  const double rounded = roundScale(scale);
  std::string key = file;
  // The NUL keeps the parts apart: "a" with "bc" differs from "ab" with "c".
  key += '\0';
  key += elementId;
  key += '\0';
  key += std::to_string(static_cast<long long>(std::llround(rounded * 64)));
  if (const auto found = imageIndex_.find(key); found != imageIndex_.end()) {
    images_.splice(images_.begin(), images_, found->second);
    return found->second->image;
  }
  auto picture = std::make_shared<const PixelImage>(document(file)->render(rounded, elementId));
  const std::size_t size = picture->rgba.size();
  if (size > budget_) return picture;  // bigger than the whole budget: drawn, not kept
  // Makes room before adding: a budget of 100 and a picture of 30 evicts down to 70.
  evictTo(budget_ - size);
  images_.push_front({std::move(key), picture});
  // The key was moved into the list entry, so it is read back from there.
  imageIndex_[images_.front().key] = images_.begin();
  bytes_ += size;
  return picture;
}

void SvgRasterizer::evictTo(std::size_t targetBytes) {
  while (bytes_ > targetBytes && !images_.empty()) {
    bytes_ -= images_.back().image->rgba.size();
    // Comes before pop_back, which destroys the key used here.
    imageIndex_.erase(images_.back().key);
    images_.pop_back();
  }
}

void SvgRasterizer::trim(std::size_t targetBytes) {
  evictTo(targetBytes);
  // Documents go whatever the target, so the next picture not in the cache loads its file again.
  documentIndex_.clear();
  documents_.clear();
}

void SvgRasterizer::clear() {
  trim(0);
}

void SvgRasterizer::setBudgetBytes(std::size_t budgetBytes) {
  budget_ = budgetBytes;
  evictTo(budget_);
}

}  // namespace platform

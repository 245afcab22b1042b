/*
 * Records log messages for as long as it lives, then puts the previous sink back.
 */
#include "platform/log/ScopedLogCapture.hpp"

#include <utility>

namespace platform::log {

// The sink holds this object's address, so it must stay in place.
ScopedLogCapture::ScopedLogCapture()
    : previous_(setSink([this](Level level, std::string_view message) {
        entries_.push_back(Entry{level, std::string(message)});
      })) {}

ScopedLogCapture::~ScopedLogCapture() {
  // Nested captures must end in reverse order.
  setSink(std::move(previous_));
}

std::vector<std::string> ScopedLogCapture::messages() const {
  std::vector<std::string> result;
  result.reserve(entries_.size());
  for (const Entry& entry : entries_) result.push_back(entry.message);
  return result;
}

}  // namespace platform::log

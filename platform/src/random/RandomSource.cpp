#include "platform/random/RandomSource.hpp"

#include <cmath>

namespace platform {

namespace {
// The largest double below 1.
const double kBelowOne = std::nextafter(1.0, 0.0);
}  // namespace

SeededRandomSource::SeededRandomSource() : engine_(std::random_device{}()) {}

SeededRandomSource::SeededRandomSource(std::uint64_t seed) : engine_(seed) {}

double SeededRandomSource::next() {
  // 53 random bits over 2^53: exactly uniform on the doubles k / 2^53, never 1. The standard
  // library's distributions differ between implementations; this does not.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void SeededRandomSource::reseed(std::uint64_t seed) {
  engine_.seed(seed);
}

double ScriptedRandomSource::next() {
  if (script_.empty()) return fallback_.next();
  double value = script_.front();
  script_.pop_front();
  if (!(value >= 0)) value = 0;  // NaN too
  if (value >= 1) value = kBelowOne;
  return value;
}

}  // namespace platform

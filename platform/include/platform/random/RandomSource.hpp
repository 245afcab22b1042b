#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace platform {

// Uniform random numbers in [0, 1). Nothing in the game reads rand() or the wall clock for
// chance: it asks a RandomSource, so tests can seed it or script the draws.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A number in [0, 1), every value equally likely.
  virtual double next() = 0;
};

// A Mersenne twister; seeded from the system's entropy in the game, from a fixed seed in tests.
class SeededRandomSource : public RandomSource {
 public:
  SeededRandomSource();
  explicit SeededRandomSource(std::uint64_t seed);
  double next() override;
  void reseed(std::uint64_t seed);

 private:
  std::mt19937_64 engine_;
};

// Hands out the numbers it was given, in order; once they run out, seeded numbers follow.
// Values outside [0, 1) are clamped into it.
class ScriptedRandomSource : public RandomSource {
 public:
  explicit ScriptedRandomSource(std::uint64_t seed = 1) : fallback_(seed) {}
  double next() override;
  void push(double value) { script_.push_back(value); }
  void clear() { script_.clear(); }
  std::size_t pending() const { return script_.size(); }
  void reseed(std::uint64_t seed) { fallback_.reseed(seed); }

 private:
  std::deque<double> script_;
  SeededRandomSource fallback_;
};

}  // namespace platform

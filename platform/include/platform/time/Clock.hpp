#pragma once

#include <chrono>

namespace platform {

// Milliseconds since the game started. Nothing in the runtime reads the wall clock directly:
// it asks a Clock, so tests can drive time by hand.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;
};

class RealClock final : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double nowMs() const override {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock final : public Clock {
 public:
  double nowMs() const override { return now_; }
  void advance(double ms) { now_ += ms; }
  void set(double ms) { now_ = ms; }

 private:
  double now_ = 0;
};

}  // namespace platform

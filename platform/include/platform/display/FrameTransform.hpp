#pragma once

namespace platform {

class DisplayObject;

// The transform a timeline gives an instance at a frame.
struct FrameTransform {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // degrees
  double alpha = 1;

  bool operator==(const FrameTransform&) const = default;

  // Linear interpolation, t from 0 (a) to 1 (b); rotation too, over the numbers as given.
  static FrameTransform lerp(const FrameTransform& a, const FrameTransform& b, double t);
  static FrameTransform of(const DisplayObject& object);
  void applyTo(DisplayObject& object) const;
};

}  // namespace platform

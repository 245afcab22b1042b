#pragma once

#include "platform/display/Geometry.hpp"

namespace platform {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scale, then rotate (degrees, clockwise on screen as y grows downwards), then translate:
  // the transform of a display object into its parent's space.
  static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The transform applying `inner` first, then this one.
  Matrix operator*(const Matrix& inner) const;
  // The inverse; a degenerate matrix (a scale of 0) inverts to all zeros.
  Matrix inverted() const;
  // False for a degenerate matrix: it flattens everything onto a line or a point, so nothing
  // maps back through it (an object scaled to 0 covers no point).
  bool invertible() const { return a * d - b * c != 0; }
  // The bounding box of a rectangle's four transformed corners.
  Rect applyToRect(const Rect& r) const;
};

}  // namespace platform

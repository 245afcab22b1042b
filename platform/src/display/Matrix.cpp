/*
 * Builds, combines and inverts 2D affine matrices that map x to a*x + c*y + tx and y to b*x + d*y
 * + ty.
 */
#include "platform/display/Matrix.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
  double cs = 1, sn = 0;
  // Skipping the trigonometry keeps unrotated matrices exact.
  if (rotationDeg != 0) {
    const double r = rotationDeg * std::numbers::pi / 180.0;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  // Scales, then rotates, then moves: scale 2, 90 degrees and position 5, 0 take 1, 0 to about 5,
  // 2.
  return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

// The right-hand matrix is applied first.
Matrix Matrix::operator*(const Matrix& m) const {
  return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
          b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Matrix Matrix::inverted() const {
  const double det = a * d - b * c;
  // Callers that need a true inverse must ask invertible() first.
  if (det == 0) return {0, 0, 0, 0, 0, 0};
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect Matrix::applyToRect(const Rect& r) const {
  // An empty rectangle keeps its mapped position but gets no size.
  if (r.empty()) return {apply({r.x, r.y}).x, apply({r.x, r.y}).y, 0, 0};
  const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
  double l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
  for (const Point& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rt = std::max(rt, q.x);
    bt = std::max(bt, q.y);
  }
  return {l, t, rt - l, bt - t};
}

}  // namespace platform

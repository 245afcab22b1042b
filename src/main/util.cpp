#include "main/util.hpp"

#include <algorithm>

namespace coravelle {

bool util::isPhone(double widthPx, double heightPx, double dpi) {
  struct DensityClass {
    double standardDpi;
    double phoneLimit;  // longest edge in dp up to which the device is a phone
  };
  // Densities up to 140 count as 120, up to 200 as 160, up to 280 as 240, above as 320.
  const DensityClass density = dpi <= 140   ? DensityClass{120, 432}
                               : dpi <= 200 ? DensityClass{160, 800}
                               : dpi <= 280 ? DensityClass{240, 1024}
                                            : DensityClass{320, 960};
  const double longestEdge = std::max(widthPx, heightPx) / (density.standardDpi / 160);
  return longestEdge <= density.phoneLimit;
}

}  // namespace coravelle

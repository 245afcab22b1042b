#pragma once

namespace coravelle {

// Small helpers that need no state.
class util {
 public:
  util() = delete;

  // Whether a screen of this pixel size and density counts as a phone: the longest edge in
  // density-independent units, at the density's standard class, against the class's limit.
  static bool isPhone(double widthPx, double heightPx, double dpi);
};

}  // namespace coravelle

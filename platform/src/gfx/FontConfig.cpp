#include "FontConfig.hpp"

#include <fontconfig/fontconfig.h>

namespace platform::fontconfig {

void ensureLoaded() {
  static const bool loaded = FcInit() == FcTrue;
  (void)loaded;
}

}  // namespace platform::fontconfig

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORAVELLE_LEAK_CHECKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CORAVELLE_LEAK_CHECKS 1
#endif

#ifdef CORAVELLE_LEAK_CHECKS
// fontconfig 2.14 loses a few hundred bytes while it parses its configuration files, once per
// process (in FcInitLoadConfigAndFonts). The library is built without frame pointers, so the
// leak's stack ends inside it and only the library's name can match. Our own fontconfig objects
// are held by owning wrappers; leaks of anything allocated elsewhere are still reported.
// SDL's video start-up leaves libdbus with one allocation it never frees, the same way.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libdbus-1.so\n";
}
#endif

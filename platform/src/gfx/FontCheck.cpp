/*
 * Asks fontconfig which font it would use for a family name. A match is usually some fallback even
 * for an unknown family, so matchedFontFamily reports the family chosen, while fontAvailable
 * accepts the match only if it carries the name asked for.
 */
#include "platform/gfx/FontCheck.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "FontConfig.hpp"

namespace platform {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig's best match for the family, after the usual substitutions.
Pattern bestMatch(std::string_view family) {
  fontconfig::ensureLoaded();
  Pattern pattern(FcPatternCreate());
  // A string_view need not end in a NUL, which fontconfig needs.
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Both substitutions have to run on the pattern before FcFontMatch; the null configuration
  // stands for the current one.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(nullptr, pattern.get(), &result));
}

}  // namespace

std::string matchedFontFamily(std::string_view family) {
  const Pattern match = bestMatch(family);
  FcChar8* value = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &value) != FcResultMatch) return {};
  // The value points into the matched pattern, so it is copied out while that is still alive.
  return reinterpret_cast<const char*>(value);
}

bool fontAvailable(std::string_view family) {
  if (family.empty()) return false;
  const Pattern match = bestMatch(family);
  if (!match) return false;
  const std::string wanted(family);
  FcChar8* value = nullptr;
  // A font may carry several family names (for example "Lato" and "Lato Medium").
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    // Case does not matter: "lato" finds "Lato".
    if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(wanted.c_str())) == 0) return true;
  }
  return false;
}

}  // namespace platform

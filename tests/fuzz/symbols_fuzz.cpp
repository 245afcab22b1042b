// Feeds arbitrary bytes to the symbol library as a manifest (next to the test fixture's art).
// A manifest is either refused with a SymbolError or loads; whatever loads must build every
// clip symbol and walk its frames without any other error.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/TextField.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace {

// Text fields built from the manifest may be measured; a plain estimate is enough here.
class RoughMeasurer : public platform::TextMeasurer {
 public:
  platform::TextMetrics measure(const platform::TextLayoutRequest& request) override {
    platform::TextMetrics m;
    std::size_t chars = 0;
    for (const auto& span : request.spans) chars += span.text.size();
    if (chars == 0) return m;
    m.width = double(chars) * request.format.size / 2;
    m.lineCount = 1;
    m.height = request.format.size;
    m.lineHeights = {m.height};
    return m;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    platform::TextField::setDefaultMeasurer(std::make_shared<RoughMeasurer>());
    return true;
  }();
  (void)installed;
  const std::string json(reinterpret_cast<const char*>(data), size);
  try {
    const auto library = platform::SymbolLibrary::fromManifests(CORAVELLE_TEST_DATA "/symbols_fixture",
                                                                "sounds", {{"fuzz.json", json}});
    for (const std::string& name : library.symbolNames()) {
      if (library.isSound(name)) {
        (void)library.soundFile(name);
        continue;
      }
      const auto clip = library.create(name);
      const int frames = std::min(clip->totalFrames(), 40);
      for (int frame = 1; frame <= frames; ++frame) {
        clip->gotoAndStop(frame);
        (void)clip->localBounds();
      }
    }
  } catch (const platform::SymbolError& e) {
    if (std::string(e.what()).find("fuzz.json") == std::string::npos) std::abort();
  }
  return 0;
}

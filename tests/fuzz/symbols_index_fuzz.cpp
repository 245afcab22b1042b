// Feeds arbitrary bytes to the symbol library as its index (library.json), beside the test
// fixture's manifests and art. The library either loads or is refused with a SymbolError; what
// loads lists its symbols and builds every clip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzDir.hpp"
#include "platform/display/TextField.hpp"
#include "platform/symbols/SymbolError.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace {

class RoughMeasurer : public platform::TextMeasurer {
 public:
  platform::TextMetrics measure(const platform::TextLayoutRequest& request) override {
    platform::TextMetrics m;
    m.lineCount = 1;
    m.height = request.format.size;
    m.lineHeights = {m.height};
    return m;
  }
};

// The fixture's files beside the index being fuzzed, linked once.
const std::filesystem::path& libraryDir() {
  static const std::filesystem::path dir = [] {
    namespace fs = std::filesystem;
    const fs::path made = fuzzsupport::fuzzDir() / "symbols";
    fs::create_directories(made);
    const fs::path fixture = CORAVELLE_TEST_DATA "/symbols_fixture";
    for (const auto& entry : fs::directory_iterator(fixture)) {
      if (entry.path().filename() != "library.json")
        fs::create_symlink(entry.path(), made / entry.path().filename());
    }
    platform::TextField::setDefaultMeasurer(std::make_shared<RoughMeasurer>());
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& dir = libraryDir();
  fuzzsupport::writeFile(dir / "library.json", std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const auto library = platform::SymbolLibrary::load(dir, dir / "sounds");
    for (const std::string& name : library.symbolNames()) {
      if (!library.isSound(name)) (void)library.create(name);
    }
  } catch (const platform::SymbolError& e) {
    if (std::string_view(e.what()).empty()) std::abort();
  }
  return 0;
}

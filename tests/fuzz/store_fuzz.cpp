// Feeds arbitrary bytes to the store as its file. Opening never throws: the bytes either load as
// an object, or the file is moved aside and the store starts empty. What loaded saves and reads
// back to the same object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "FuzzDir.hpp"
#include "platform/log/ScopedLogCapture.hpp"
#include "platform/store/LocalStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path dir = fuzzsupport::fuzzDir() / "store";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  fuzzsupport::writeFile(dir / "fuzz.json", std::string_view(reinterpret_cast<const char*>(data), size));

  platform::log::ScopedLogCapture capture;
  platform::LocalStore store("fuzz", dir);
  if (!store.data().isObject()) std::abort();
  // Moved aside exactly when the file was unusable, which logs one line; otherwise it loads quietly.
  const bool movedAside = fs::exists(dir / "fuzz.json.unreadable-1");
  if (movedAside ? store.data().size() != 0 || capture.entries().size() != 1 : !capture.entries().empty())
    std::abort();
  if (!store.flush()) std::abort();
  platform::LocalStore again("fuzz", dir);
  if (!(again.data() == store.data())) std::abort();
  return 0;
}

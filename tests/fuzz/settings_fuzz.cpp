// Feeds arbitrary bytes to the settings reader: the input up to its first NUL byte is the defaults
// file, the rest the override. Loading either works or throws SettingsError; what loads is an
// object holding every key of both files, and every setting reads as its own kind only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzDir.hpp"
#include "platform/settings/Settings.hpp"

namespace {

// Reads every setting under `path` as each kind. Where no key on the way is empty or holds a dot
// (so the dotted path names this value alone), exactly the matching kind reads.
void readAll(const platform::Settings& settings, const platform::Value& value, const std::string& path,
             bool plain, int depth) {
  using Type = platform::Value::Type;
  if (depth > 8) return;
  if (!path.empty()) {
    const auto reads = [](auto read) {
      try {
        read();
        return true;
      } catch (const platform::SettingsError&) {
        return false;
      }
    };
    const bool text = reads([&] { (void)settings.text(path); });
    const bool number = reads([&] { (void)settings.number(path); });
    const bool boolean = reads([&] { (void)settings.boolean(path); });
    const bool integer = reads([&] { (void)settings.integer(path); });
    if (plain && (!settings.has(path) || text != (value.type() == Type::Text) ||
                  number != (value.type() == Type::Number) || boolean != (value.type() == Type::Bool) ||
                  (integer && !number)))
      std::abort();
  }
  if (!value.isObject()) return;
  for (const std::string& key : value.keys()) {
    const bool plainKey = !key.empty() && key.find('.') == std::string::npos;
    readAll(settings, value.get(key), path.empty() ? key : path + "." + key, plain && plainKey, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const auto defaultsFile = fuzzsupport::fuzzDir() / "defaults.json";
  const auto overrideFile = fuzzsupport::fuzzDir() / "override.json";
  fuzzsupport::writeFile(defaultsFile, input.substr(0, split));
  if (split != std::string_view::npos) fuzzsupport::writeFile(overrideFile, input.substr(split + 1));
  try {
    const platform::Settings settings = split == std::string_view::npos
                                            ? platform::Settings::load(defaultsFile)
                                            : platform::Settings::load(defaultsFile, overrideFile);
    if (!settings.root().isObject()) std::abort();
    readAll(settings, settings.root(), "", true, 0);
    (void)settings.has("");
    (void)settings.has("a..b.");
  } catch (const platform::SettingsError& e) {
    if (std::string_view(e.what()).empty()) std::abort();
  }
  return 0;
}

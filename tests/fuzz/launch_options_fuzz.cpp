// Feeds arbitrary command lines to the launch-option parser: the input's first byte picks the
// environment, the rest is split at NUL bytes into arguments. The parser never exits or throws;
// what it lets run is complete and in range, and writing those options back as a command line
// reads again to the same options.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/LaunchOptions.hpp"

namespace {

// Runs one input through two parses that share the helper below, so the lookup and the resource
// folder passed in stay fixed for both. The first parse takes the raw arguments; its options are
// range-checked, turned into text and parsed again, and the two results are compared field by
// field. A broken rule aborts, which is how the fuzzer learns of it.
platform::LaunchParse parse(const std::vector<std::string_view>& arguments, std::uint8_t environmentKind) {
  const platform::EnvironmentLookup environment =
      [environmentKind](std::string_view name) -> std::optional<std::string> {
    // Bit 0 sets HOME, bit 1 sets XDG_DATA_HOME, and bit 2 makes the latter relative: 7 gives
    // both, with "relative".
    if (name == "HOME" && (environmentKind & 1)) return std::string("/home/player");
    if (name == "XDG_DATA_HOME" && (environmentKind & 2))
      return std::string(environmentKind & 4 ? "relative" : "/xdg");
    return std::nullopt;
  };
  return platform::parseLaunchOptions(arguments, environment, "/resources");
}

// An option missing from this comparison or from the written command line escapes the round-trip
// check.
bool same(const platform::LaunchOptions& a, const platform::LaunchOptions& b) {
  return a.dataDir == b.dataDir && a.resourceDir == b.resourceDir && a.settingsFile == b.settingsFile &&
         a.screen == b.screen && a.dpi == b.dpi && a.fullscreen == b.fullscreen && a.openUrl == b.openUrl;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t environmentKind = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string_view> arguments;
  // The <= keeps a trailing empty argument: "a\0" gives "a" and "", and an empty rest gives one
  // "".
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t end = std::min(rest.find('\0', start), rest.size());
    arguments.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  const platform::LaunchParse result = parse(arguments, environmentKind);
  using Outcome = platform::LaunchParse::Outcome;
  if (result.outcome != Outcome::Run) {
    if (result.message.empty()) std::abort();
    return 0;
  }
  const platform::LaunchOptions& o = result.options;
  if (o.dataDir.empty() || o.resourceDir.empty()) std::abort();
  if (o.screen && (o.screen->width <= 0 || o.screen->height <= 0)) std::abort();
  // Negating the whole range test also catches NaN, which fails both comparisons.
  if (o.dpi && !(*o.dpi > 0 && *o.dpi <= 10000)) std::abort();

  std::vector<std::string> written = {"--data-dir=" + o.dataDir.string(),
                                      "--resources=" + o.resourceDir.string()};
  if (o.settingsFile) written.push_back("--settings=" + o.settingsFile->string());
  if (o.screen)
    written.push_back("--screen=" + std::to_string(o.screen->width) + "x" + std::to_string(o.screen->height));
  if (o.dpi) {
    char buffer[400];
    // Without a precision, to_chars writes the shortest digits that read back to the same value,
    // so exact comparison holds; fixed avoids an exponent.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *o.dpi, std::chars_format::fixed).ptr;
    written.push_back("--dpi=" + std::string(buffer, end));
  }
  if (o.fullscreen) written.push_back("--fullscreen");
  if (o.openUrl) written.push_back("--open-url=" + *o.openUrl);
  // These views point into the written strings, which must stay unchanged until the second parse
  // is done.
  const std::vector<std::string_view> again(written.begin(), written.end());
  // Kind 0 hides both variables, so the data folder has to come from the written option.
  const platform::LaunchParse reread = parse(again, 0);
  if (reread.outcome != Outcome::Run || !same(reread.options, o)) std::abort();
  return 0;
}

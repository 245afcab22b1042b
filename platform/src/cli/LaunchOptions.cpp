/*
 * Turns command-line arguments into launch options, a help text or an error message. One loop
 * matches each argument by name, and its small helpers take a value either from after '=' or from
 * the next argument, moving the shared index along. The first error is remembered while the loop
 * goes on, so a later --help still wins. The data folder is looked up in the environment only when
 * no option gave one and nothing failed.
 */
#include "platform/cli/LaunchOptions.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

constexpr int kMaxScreenEdge = 65535;
constexpr double kMaxDpi = 10000;

std::optional<int> parseEdge(std::string_view text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be the number: "80px" stops at 'p' and is refused, and a value too large
  // for int sets ec. Signs are refused even where the number would parse.
  if (text.empty() || text.front() == '-' || text.front() == '+' || ec != std::errc() ||
      end != text.data() + text.size() || n <= 0 || n > kMaxScreenEdge) {
    return std::nullopt;
  }
  return n;
}

std::optional<ScreenSize> parseScreen(std::string_view text) {
  // Splits at the first x: "1280x800" gives "1280" and "800". In "1280x800x2" the second part is
  // "800x2", which parseEdge refuses, as it does an empty side.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = parseEdge(text.substr(0, x));
  const auto height = parseEdge(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return ScreenSize{*width, *height};
}

std::optional<double> parseDpi(std::string_view text) {
  double n = 0;
  // The fixed format takes no exponent, so "1e3" stops at 'e' and is refused. "inf" and "nan" do
  // parse, which is why isfinite is tested below.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n, std::chars_format::fixed);
  if (text.empty() || text.front() == '-' || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(n) || n <= 0 || n > kMaxDpi) {
    return std::nullopt;
  }
  return n;
}

// An unset, empty or relative path counts as not given, so a relative XDG_DATA_HOME falls through
// to HOME.
bool isAbsolute(const std::optional<std::string>& path) {
  return path && !path->empty() && path->front() == '/';
}

}  // namespace

EnvironmentLookup systemEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // The name is copied into a string because getenv needs a terminating null, which a view does
    // not promise. The result is copied too, as a later change to the environment may overwrite
    // it.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

// With XDG_DATA_HOME=/data the result is /data/coravelle; with only HOME=/home/me it is
// /home/me/.local/share/coravelle. Nothing is created on disk here.
std::optional<std::filesystem::path> defaultDataDir(const EnvironmentLookup& environment) {
  if (const auto xdg = environment("XDG_DATA_HOME"); isAbsolute(xdg)) {
    return std::filesystem::path(*xdg) / "coravelle";
  }
  if (const auto home = environment("HOME"); isAbsolute(home)) {
    return std::filesystem::path(*home) / ".local" / "share" / "coravelle";
  }
  return std::nullopt;
}

std::string launchUsage(const std::filesystem::path& defaultResourceDir) {
  return "Usage: coravelle [options]\n"
         "\n"
         "  --data-dir DIR    where saved progress is kept\n"
         "                    (default: $XDG_DATA_HOME/coravelle, else ~/.local/share/coravelle)\n"
         "  --settings FILE   a JSON file merged over the built-in settings\n"
         "  --resources DIR   the folder holding symbols/, content/ and config/\n"
         "                    (default: " +
         defaultResourceDir.string() +
         ")\n"
         "  --screen WxH      emulate a screen of W by H pixels (default: the window's size)\n"
         "  --dpi N           emulate a screen of N dots per inch (default: the display's)\n"
         "  --fullscreen      open full screen\n"
         "  --open-url JSON   start as if opened through a link carrying this JSON text\n"
         "  --verbose         also log what the runtime chose (renderer, first frame, slow turns)\n"
         "  --help            show this text\n";
}

LaunchParse parseLaunchOptions(std::span<const std::string_view> arguments,
                               const EnvironmentLookup& environment,
                               const std::filesystem::path& defaultResourceDir) {
  LaunchParse result;
  LaunchOptions& options = result.options;
  options.resourceDir = defaultResourceDir;
  bool help = false;
  std::string error;
  const auto fail = [&error](std::string message) {
    // Only the first message is kept, so the user sees the earliest mistake and not one that
    // follows from it.
    if (error.empty()) error = std::move(message);
  };

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = arguments[i];
    std::optional<std::string_view> inlineValue;
    if (name.starts_with("--")) {
      // Split at the first '=' only, so --open-url=a=b has the value "a=b". Arguments that do not
      // begin with "--" are left whole.
      if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
        inlineValue = name.substr(eq + 1);
        name = name.substr(0, eq);
      }
    }
    const auto flag = [&](bool& target) {
      if (inlineValue) {
        fail("option " + std::string(name) + " takes no value");
      } else {
        target = true;
      }
    };
    // The option's value, or nothing (and an error) when it is missing.
    const auto value = [&](std::string_view what) -> std::optional<std::string_view> {
      if (inlineValue) return inlineValue;
      // Advancing i uses up the next argument, whatever it looks like, so the loop does not read
      // it again as an option.
      if (i + 1 < arguments.size()) return arguments[++i];
      fail("option " + std::string(name) + " needs a value (" + std::string(what) + ")");
      return std::nullopt;
    };
    const auto path = [&](std::string_view what) -> std::optional<std::filesystem::path> {
      const auto v = value(what);
      if (!v) return std::nullopt;
      // Refused because an empty dataDir means "not given" further down, where the default would
      // silently replace it.
      if (v->empty()) {
        fail("option " + std::string(name) + " needs a value (" + std::string(what) + "), not an empty one");
        return std::nullopt;
      }
      return std::filesystem::path(*v);
    };

    if (name == "--help" || name == "-h") {
      flag(help);
    } else if (name == "--fullscreen") {
      flag(options.fullscreen);
    } else if (name == "--verbose") {
      flag(options.verbose);
    } else if (name == "--data-dir") {
      // A repeated option overwrites the earlier value, so the last one counts.
      if (auto p = path("DIR")) options.dataDir = *p;
    } else if (name == "--resources") {
      if (auto p = path("DIR")) options.resourceDir = *p;
    } else if (name == "--settings") {
      if (auto p = path("FILE")) options.settingsFile = *p;
    } else if (name == "--screen") {
      if (auto v = value("WxH")) {
        if (auto screen = parseScreen(*v)) {
          options.screen = *screen;
        } else {
          fail("option --screen wants WxH with two positive whole numbers (such as 1280x800), not '" +
               std::string(*v) + "'");
        }
      }
    } else if (name == "--dpi") {
      if (auto v = value("N")) {
        if (auto dpi = parseDpi(*v)) {
          options.dpi = *dpi;
        } else {
          fail("option --dpi wants a positive number (such as 160), not '" + std::string(*v) + "'");
        }
      }
    } else if (name == "--open-url") {
      if (auto v = value("JSON")) options.openUrl = std::string(*v);
    } else if (name.starts_with("-")) {
      // Quotes the argument as typed, including any "=value" that was cut from name; i has not
      // moved in this branch.
      fail("unknown option '" + std::string(arguments[i]) + "'");
    } else {
      fail("unexpected argument '" + std::string(name) + "'");
    }
  }

  // Comes before the error and the data folder lookup, so help works beside a mistyped option or
  // without HOME.
  if (help) {
    result.outcome = LaunchParse::Outcome::Help;
    result.message = launchUsage(defaultResourceDir);
    return result;
  }
  if (error.empty() && options.dataDir.empty()) {
    if (auto dir = defaultDataDir(environment)) {
      options.dataDir = *dir;
    } else {
      fail("no data folder: HOME is not set to an absolute path; give one with --data-dir DIR");
    }
  }
  // Without an error the outcome stays as LaunchParse initialises it.
  if (!error.empty()) {
    result.outcome = LaunchParse::Outcome::Error;
    result.message = error;
  }
  return result;
}

LaunchParse parseLaunchOptions(int argc, const char* const* argv, const EnvironmentLookup& environment,
                               const std::filesystem::path& defaultResourceDir) {
  std::vector<std::string_view> arguments;
  // Starts at 1 to skip the program's name. The views point into argv, while the options keep
  // their own copies of the text.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return parseLaunchOptions(arguments, environment, defaultResourceDir);
}

}  // namespace platform

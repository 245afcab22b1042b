#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// A screen size in pixels, as given by --screen WxH.
struct ScreenSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// What the player asked for on the command line, with the defaults filled in.
struct LaunchOptions {
  std::filesystem::path dataDir;                      // --data-dir; default from the environment (see below)
  std::filesystem::path resourceDir;                  // --resources; default given by the caller
  std::optional<std::filesystem::path> settingsFile;  // --settings; unset: the defaults alone
  std::optional<ScreenSize> screen;                   // --screen; unset: the real window's size
  std::optional<double> dpi;                          // --dpi; unset: ask the display
  bool fullscreen = false;                            // --fullscreen
  bool verbose = false;                               // --verbose: also log what the runtime chose
  std::optional<std::string> openUrl;                 // --open-url, the JSON text as given (not parsed here)
};

// The outcome of reading the command line: run with the options, show the usage, or stop with
// an error that names the bad option. The library never exits; the caller does.
struct LaunchParse {
  enum class Outcome { Run, Help, Error };
  Outcome outcome = Outcome::Run;
  LaunchOptions options;  // complete when outcome is Run
  std::string message;    // the usage text for Help, the error for Error
};

// Looks up an environment variable; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The process environment (getenv).
EnvironmentLookup systemEnvironment();

// The default data folder: $XDG_DATA_HOME/coravelle when XDG_DATA_HOME is set and absolute, else
// $HOME/.local/share/coravelle when HOME is set and absolute, else nothing.
std::optional<std::filesystem::path> defaultDataDir(const EnvironmentLookup& environment);

// Reads the arguments after the program's name. Options take their value as the next argument
// or after '=' (--dpi=160). A repeated option keeps its last value. --help wins over everything
// else given. --screen and --dpi may each be given alone.
LaunchParse parseLaunchOptions(std::span<const std::string_view> arguments,
                               const EnvironmentLookup& environment,
                               const std::filesystem::path& defaultResourceDir);
// The same for main's argc and argv (argv[0] is skipped).
LaunchParse parseLaunchOptions(int argc, const char* const* argv, const EnvironmentLookup& environment,
                               const std::filesystem::path& defaultResourceDir);

// The usage text, listing every option and its default.
std::string launchUsage(const std::filesystem::path& defaultResourceDir);

}  // namespace platform

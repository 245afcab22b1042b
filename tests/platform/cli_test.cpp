/*
 * Feeds argument lists and invented environments to the launch option parser and checks the
 * outcome, the options read or the message. Most tests go through parse(), which supplies a fixed
 * resource folder and, unless told otherwise, an environment with a home folder, so the results do
 * not depend on the machine's own variables. Tables hold the rules for the data folder and the
 * arguments that must be refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/cli/LaunchOptions.hpp"

namespace platform {
namespace {

using ::testing::HasSubstr;
using Outcome = LaunchParse::Outcome;

// The returned lookup owns its map, so it stays valid after this call. A missing name gives
// nullopt, while a name mapped to an empty string gives that string; the data folder cases need
// both.
EnvironmentLookup fakeEnvironment(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    // This map compares std::string keys only, so the view has to be turned into a string for the
    // search.
    auto it = variables.find(std::string(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

const EnvironmentLookup kHome = fakeEnvironment({{"HOME", "/home/player"}});

// The fixed last argument is the default resource folder; it turns up again as resourceDir and in
// the help text.
LaunchParse parse(std::vector<std::string_view> arguments, const EnvironmentLookup& environment = kHome) {
  return parseLaunchOptions(arguments, environment, "/opt/coravelle");
}

TEST(LaunchOptions, DefaultsWithNoArguments) {
  const LaunchParse result = parse({});
  ASSERT_EQ(result.outcome, Outcome::Run) << result.message;
  const LaunchOptions& o = result.options;
  // kHome has no XDG_DATA_HOME, so the folder is derived from HOME.
  EXPECT_EQ(o.dataDir, "/home/player/.local/share/coravelle");
  EXPECT_EQ(o.resourceDir, "/opt/coravelle");
  EXPECT_FALSE(o.settingsFile);
  EXPECT_FALSE(o.screen);
  EXPECT_FALSE(o.dpi);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_FALSE(o.verbose);
  EXPECT_FALSE(o.openUrl);
}

TEST(LaunchOptions, DataFolderFromTheEnvironment) {
  // An empty expected value means that no folder can be derived. An absolute XDG_DATA_HOME wins; a
  // relative or empty one is ignored in favour of HOME, and a relative HOME is no use either.
  struct Case {
    std::map<std::string, std::string> variables;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/p"}}, "/data/coravelle"},
      {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", "/home/p"}}, "/home/p/.local/share/coravelle"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/coravelle"},
      {{{"HOME", "/home/p"}}, "/home/p/.local/share/coravelle"},
      {{{"XDG_DATA_HOME", "/data"}}, "/data/coravelle"},
      {{{"HOME", "relative"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto dir = defaultDataDir(fakeEnvironment(c.variables));
    // Has to be an ASSERT: the comparison below reads c.expected whenever dir has a value, so both
    // must agree first.
    ASSERT_EQ(dir.has_value(), c.expected.has_value());
    if (dir) {
      EXPECT_EQ(dir->string(), *c.expected);
    }
  }
  // With no folder to derive, the parse fails and the message names the option that would supply
  // one. Giving that option makes the environment unnecessary.
  const LaunchParse noHome = parse({}, fakeEnvironment({}));
  EXPECT_EQ(noHome.outcome, Outcome::Error);
  EXPECT_THAT(noHome.message, HasSubstr("--data-dir"));
  EXPECT_EQ(parse({"--data-dir", "/saves"}, fakeEnvironment({})).outcome, Outcome::Run);
}

TEST(LaunchOptions, EveryOptionIsRead) {
  const LaunchParse result = parse({"--data-dir", "/saves", "--settings", "local.json", "--screen",
                                    "1280x720", "--dpi", "320", "--fullscreen", "--verbose", "--open-url",
                                    R"({"badge":3,"open_url":"https://x.example"})", "--resources", "res"});
  ASSERT_EQ(result.outcome, Outcome::Run) << result.message;
  const LaunchOptions& o = result.options;
  EXPECT_EQ(o.dataDir, "/saves");
  // Relative paths are kept as typed and not joined to another folder; the same holds for res
  // below.
  EXPECT_EQ(o.settingsFile, std::filesystem::path("local.json"));
  EXPECT_EQ(o.screen, (ScreenSize{1280, 720}));
  EXPECT_EQ(o.dpi, 320);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.openUrl, R"({"badge":3,"open_url":"https://x.example"})");
  EXPECT_EQ(o.resourceDir, "res");
}

TEST(LaunchOptions, ValuesCanFollowAnEqualsSignAndTheLastRepeatWins) {
  // The dpi is given twice, in both spellings: 213.5 is read first and 160 replaces it.
  const LaunchParse result = parse({"--screen=800x1280", "--dpi=213.5", "--dpi", "160", "--data-dir=/a"});
  ASSERT_EQ(result.outcome, Outcome::Run) << result.message;
  EXPECT_EQ(result.options.screen, (ScreenSize{800, 1280}));
  EXPECT_EQ(result.options.dpi, 160);
  EXPECT_EQ(result.options.dataDir, "/a");
}

TEST(LaunchOptions, ScreenAndDpiMayComeAlone) {
  const LaunchParse screenOnly = parse({"--screen", "1024x600"});
  ASSERT_EQ(screenOnly.outcome, Outcome::Run);
  // The part not given stays empty instead of being filled with a default, so the caller can tell
  // that it was not chosen.
  EXPECT_FALSE(screenOnly.options.dpi);
  const LaunchParse dpiOnly = parse({"--dpi", "169"});
  ASSERT_EQ(dpiOnly.outcome, Outcome::Run);
  EXPECT_FALSE(dpiOnly.options.screen);
  EXPECT_EQ(dpiOnly.options.dpi, 169);
}

TEST(LaunchOptions, BadArgumentsNameTheOption) {
  // mention is a text that the message has to contain: for bad values the option's name, for the
  // other rows the wording as well.
  struct Case {
    std::vector<std::string_view> arguments;
    std::string mention;
  };
  // The screen rows try a missing half, zero, signs, a third number and a width too large for a
  // 32-bit integer. The dpi must be a finite number above zero with nothing after it, so nan and
  // inf are refused although number parsers commonly accept them.
  const std::vector<Case> cases = {
      {{"--screen", "1280"}, "--screen"},
      {{"--screen", "0x800"}, "--screen"},
      {{"--screen", "1280x-800"}, "--screen"},
      {{"--screen", "1280x800x2"}, "--screen"},
      {{"--screen", "x800"}, "--screen"},
      {{"--screen", "99999999999x1"}, "--screen"},
      {{"--screen", "+1280x800"}, "--screen"},
      {{"--dpi", "0"}, "--dpi"},
      {{"--dpi", "-160"}, "--dpi"},
      {{"--dpi", "160dpi"}, "--dpi"},
      {{"--dpi", "nan"}, "--dpi"},
      {{"--dpi", "inf"}, "--dpi"},
      {{"--dpi"}, "--dpi needs a value"},
      {{"--data-dir"}, "--data-dir needs a value"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--settings"}, "--settings needs a value"},
      {{"--open-url"}, "--open-url needs a value"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--verbose=1"}, "--verbose takes no value"},
      {{"--full-screen"}, "unknown option '--full-screen'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
      {{"-x"}, "unknown option '-x'"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--dpi", "0", "--screen", "1"}, "--dpi"},  // the first error is the one reported
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mention);
    const LaunchParse result = parse(c.arguments);
    EXPECT_EQ(result.outcome, Outcome::Error);
    EXPECT_THAT(result.message, HasSubstr(c.mention));
  }
}

TEST(LaunchOptions, HelpWinsAndListsEveryOption) {
  // Help is the outcome whether the faulty argument stands before it, as --bogus does, or after
  // it, as the zero dpi does. An error elsewhere in the list must therefore not settle the result.
  for (const auto& arguments : std::vector<std::vector<std::string_view>>{
           {"--help"}, {"-h"}, {"--fullscreen", "--help"}, {"--bogus", "--help"}, {"--help", "--dpi", "0"}}) {
    const LaunchParse result = parse(arguments);
    ASSERT_EQ(result.outcome, Outcome::Help);
    for (const char* option :
         {"--data-dir DIR", "--settings FILE", "--resources DIR", "--screen WxH", "--dpi N", "--fullscreen",
          "--open-url JSON", "--verbose", "--help", "/opt/coravelle"}) {
      EXPECT_THAT(result.message, HasSubstr(option));
    }
  }
  // A value that happens to read "--help" is the value of its option.
  const LaunchParse url = parse({"--open-url", "--help"});
  ASSERT_EQ(url.outcome, Outcome::Run);
  EXPECT_EQ(url.options.openUrl, "--help");
}

TEST(LaunchOptions, ArgcAndArgvSkipTheProgramName) {
  // The count of 2 covers the program name and the flag. The closing null pointer mirrors what
  // main() receives and lies beyond the count.
  const char* argv[] = {"coravelle", "--fullscreen", nullptr};
  const LaunchParse result = parseLaunchOptions(2, argv, kHome, "/opt/coravelle");
  ASSERT_EQ(result.outcome, Outcome::Run);
  EXPECT_TRUE(result.options.fullscreen);
}

}  // namespace
}  // namespace platform

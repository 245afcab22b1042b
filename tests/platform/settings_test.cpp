/*
 * Loads settings from JSON files and from values built in memory, then checks what reads back and
 * how failures are reported. The fixture gives its tests a new temporary folder, where the write
 * helper puts files for Settings::load. Failures arrive as SettingsError, which errorOf turns into
 * a message, so a test can check that it names the file or the dotted path at fault.
 */
#include "platform/settings/Settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace platform {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// The message of the SettingsError that `fn` throws.
template <typename Fn>
std::string errorOf(Fn fn) {
  // A call that throws nothing records a failure but lets the test go on; the empty text returned
  // then fails the caller's substring checks as well.
  try {
    fn();
  } catch (const SettingsError& e) {
    return e.what();
  }
  ADD_FAILURE() << "no SettingsError";
  return "";
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "coravelle-settings-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so it needs the string's own writable buffer.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path write(const std::string& name, const std::string& content) {
    const fs::path path = dir_ / name;
    // Binary mode keeps the bytes as given, which the byte offset expected for broken.json relies
    // on. The temporary stream closes at the end of the statement, so the file is complete before
    // a test loads it.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }

  fs::path dir_;
};

TEST(SettingsDefaults, TheShippedFileHasEverySettingInItsForm) {
  const Settings settings = Settings::load(fs::path(CORAVELLE_RESOURCE_DIR) / "config" / "settings.json");
  // A lower-case host, then an optional port and an optional path without spaces. regex_match has
  // to match the whole text, so plain http or a trailing space fails.
  const std::string https = R"(https://[a-z0-9.-]+(:[0-9]+)?(/\S*)?)";
  const std::vector<std::pair<const char*, std::string>> forms = {
      {"analytics.key", "[A-Z0-9]{20}"},
      {"ads.bannerUnitPhone", "[0-9a-f]{32}"},
      {"ads.bannerUnitTablet", "[0-9a-f]{32}"},
      {"ads.publisherId", "[0-9a-f]{32}"},
      {"push.productNumber", "[0-9]{2}"},
      {"push.senderNumber", "[0-9]{12}"},
      {"push.serverHost", https},
      {"services.settingsHost", https},
      {"network.probeUrl", https},
      {"store.appStoreId", "[0-9]+"},
      {"store.webDetailsPage", https},
      {"links.shareAppId", "[a-z]+(\\.[a-z]+)+"},
      {"links.makerSite", https},
      {"links.downloadLink", https},
  };
  for (const auto& [path, form] : forms) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(std::regex_match(settings.text(path), std::regex(form))) << settings.text(path);
  }
  // Both units share one form, so the loop alone would accept the same value pasted into both.
  EXPECT_NE(settings.text("ads.bannerUnitPhone"), settings.text("ads.bannerUnitTablet"));
}

TEST_F(SettingsTest, AnOverrideMergesKeyByKey) {
  const fs::path defaults = write("defaults.json", R"({
    "services": {"settingsHost": "https://settings.coravelle.example", "timeoutMs": 8000},
    "push": {"productNumber": "17", "retry": {"count": 3, "delayMs": 500}},
    "list": [1, 2, 3],
    "ads": {"enabled": true}
  })");
  const fs::path overrides = write("local.json", R"({
    "services": {"settingsHost": "http://127.0.0.1:8080"},
    "push": {"retry": {"count": 0}},
    "list": [9],
    "ads": "off",
    "extra": {"flag": false}
  })");
  const Settings settings = Settings::load(defaults, overrides);
  EXPECT_EQ(settings.text("services.settingsHost"), "http://127.0.0.1:8080");
  EXPECT_EQ(settings.integer("services.timeoutMs"), 8000);
  EXPECT_EQ(settings.text("push.productNumber"), "17");
  // An override of 0 counts as a value and replaces 3, while delayMs beside it keeps its default
  // of 500.
  EXPECT_EQ(settings.integer("push.retry.count"), 0);
  EXPECT_EQ(settings.number("push.retry.delayMs"), 500);
  EXPECT_EQ(settings.value("list").toJson(), "[9]");  // arrays are replaced, not merged
  EXPECT_EQ(settings.text("ads"), "off");
  EXPECT_FALSE(settings.boolean("extra.flag"));
  // Keys keep the order of the defaults, and a key found only in the override goes to the end.
  EXPECT_EQ(settings.root().keys(), (std::vector<std::string>{"services", "push", "list", "ads", "extra"}));

  // Loading the defaults alone still gives their own host, so the override left no trace in that
  // file.
  EXPECT_EQ(Settings::load(defaults).text("services.settingsHost"), "https://settings.coravelle.example");
}

TEST(SettingsMerge, LeavesItsInputsAlone) {
  const Value base = Value::parseJson(R"({"a":{"x":1}})").value.value();
  const Value over = Value::parseJson(R"({"a":{"y":2}})").value.value();
  const Value merged = Settings::merge(base, over);
  // The write goes through the nested object that get returns and shows up in merged. If merge had
  // reused the object of base or over, the same write would change that input too.
  merged.get("a").set("x", 5);
  EXPECT_EQ(base.toJson(), R"({"a":{"x":1}})");
  EXPECT_EQ(over.toJson(), R"({"a":{"y":2}})");
  EXPECT_EQ(merged.toJson(), R"({"a":{"x":5,"y":2}})");
}

TEST(SettingsAccess, MissingAndIllTypedSettingsNameTheKey) {
  const Settings settings = Settings::fromValues(Value::parseJson(R"({
    "analytics": {"key": "CRV7Q2M9X4KD8PL3TN6B"},
    "push": {"productNumber": "17", "count": 3.5, "big": 1e12, "on": "true"}
  })")
                                                     .value.value());

  struct Case {
    const char* label;
    std::function<void()> read;
    std::vector<std::string> mentions;
  };
  // Texts are not converted: "17" is refused both as a number and as an integer. 1e12 is whole but
  // beyond a 32-bit int, which ends at 2147483647, and 3.5 has a fraction, so both fail as
  // integers.
  const std::vector<Case> cases = {
      {"missing key", [&] { settings.text("ads.bannerUnitPhone"); }, {"'ads.bannerUnitPhone'", "missing"}},
      {"missing leaf", [&] { settings.text("push.serverHost"); }, {"'push.serverHost'", "missing"}},
      {"path through a text", [&] { settings.text("push.productNumber.x"); }, {"'push.productNumber.x'"}},
      {"empty path", [&] { settings.value(""); }, {"''", "missing"}},
      {"text asked as a number",
       [&] { settings.number("push.productNumber"); },
       {"'push.productNumber'", "a number", "found a text"}},
      {"digits are not an integer",
       [&] { settings.integer("push.productNumber"); },
       {"'push.productNumber'", "whole number", "found a text"}},
      {"fraction is not an integer",
       [&] { settings.integer("push.count"); },
       {"'push.count'", "whole number"}},
      {"beyond int", [&] { settings.integer("push.big"); }, {"'push.big'", "whole number"}},
      {"text asked as a boolean",
       [&] { settings.boolean("push.on"); },
       {"'push.on'", "a boolean", "found a text"}},
      {"object asked as text", [&] { settings.text("push"); }, {"'push'", "a text", "found an object"}},
      {"secret not quoted", [&] { settings.integer("analytics.key"); }, {"'analytics.key'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string message = errorOf(c.read);
    for (const std::string& part : c.mentions) EXPECT_THAT(message, HasSubstr(part));
    // Checked for every case: a message may name the key and the type found, but must not quote
    // the value. The 17 is matched with its closing quote, as it would look if the text were
    // printed.
    EXPECT_THAT(message, AllOf(Not(HasSubstr("CRV7Q2M9X4KD8PL3TN6B")), Not(HasSubstr("17\""))));
  }
  EXPECT_TRUE(settings.has("push.count"));
  EXPECT_FALSE(settings.has("push.nothing"));
  EXPECT_EQ(settings.number("push.count"), 3.5);
}

TEST_F(SettingsTest, FilesThatCannotBeUsedNameTheFile) {
  const fs::path good = write("good.json", R"({"a": 1})");
  const fs::path broken = write("broken.json", "{\"a\": 1,\n \"b\": }");
  const fs::path list = write("list.json", "[1]");
  const fs::path missing = dir_ / "missing.json";

  EXPECT_THAT(errorOf([&] { Settings::load(missing); }),
              AllOf(HasSubstr(missing.string()), HasSubstr("cannot be read")));
  EXPECT_THAT(errorOf([&] { Settings::load(dir_); }), HasSubstr(dir_.string()));
  EXPECT_THAT(errorOf([&] { Settings::load(broken); }),
              AllOf(HasSubstr(broken.string()), HasSubstr("at byte 15"), HasSubstr("line 2")));
  EXPECT_THAT(errorOf([&] { Settings::load(good, list); }),
              AllOf(HasSubstr(list.string()), HasSubstr("not an object")));
  // An override that is asked for must exist; it is not skipped when missing.
  EXPECT_THAT(errorOf([&] { Settings::load(good, missing); }), HasSubstr(missing.string()));
}

// Only a regular file of a sensible size is read: a device or a huge file would otherwise be
// read until memory runs out. The error says which file and why.
TEST_F(SettingsTest, OnlyARegularFileOfABoundedSizeIsRead) {
  const fs::path good = write("good.json", R"({"a": 1})");
  // The stream below has its own block so that it is closed, with its two bytes written, before
  // the resize.
  const fs::path huge = dir_ / "huge.json";
  { std::ofstream(huge) << "{}"; }
  fs::resize_file(huge, std::uintmax_t{1} << 30);  // sparse: a gigabyte that takes no room

  // /dev/zero reads without error but never ends, so waiting for a failed read or the end of the
  // file would not stop the load.
  EXPECT_THAT(errorOf([&] { Settings::load(good, "/dev/zero"); }),
              AllOf(HasSubstr("/dev/zero"), HasSubstr("not a regular file")));
  EXPECT_THAT(errorOf([&] { Settings::load(good, huge); }),
              AllOf(HasSubstr(huge.string()), HasSubstr("larger than")));
  EXPECT_THAT(errorOf([&] { Settings::load(dir_); }),
              AllOf(HasSubstr(dir_.string()), HasSubstr("not a regular file")));
  EXPECT_EQ(Settings::load(good, good).integer("a"), 1);
}

}  // namespace
}  // namespace platform

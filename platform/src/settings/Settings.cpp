/*
 * Loads JSON settings, lays optional overrides over the defaults, and answers typed lookups by
 * dotted path. load() and fromValues() both end in merge(), which builds a new tree. The typed
 * getters go through require(), then value() and lookUp(), so a missing setting and one of the
 * wrong type each throw a SettingsError naming the path.
 */
#include "platform/settings/Settings.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace platform {
namespace {

// A settings file is a few kilobytes; this bound keeps a wrong file (a device, a huge log) from
// being read into memory whole.
constexpr std::uintmax_t kMaxSettingsFileBytes = 1 << 20;

std::string readBoundedFile(const std::filesystem::path& file) {
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || status.type() == std::filesystem::file_type::not_found) {
    throw SettingsError("settings file " + file.string() + " cannot be read");
  }
  // Checked before opening, since a folder or device has no meaningful size and a device might
  // never end.
  if (status.type() != std::filesystem::file_type::regular) {
    throw SettingsError("settings file " + file.string() + " cannot be read: it is not a regular file");
  }
  const auto tooLarge = [&] {
    return SettingsError("settings file " + file.string() + " cannot be read: it is larger than " +
                         std::to_string(kMaxSettingsFileBytes / 1024) + " KiB");
  };
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // A failure to get the size is let through here, because the reading loop applies the same
  // limit. A file of exactly 1 MiB is accepted.
  if (!ec && size > kMaxSettingsFileBytes) throw tooLarge();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SettingsError("settings file " + file.string() + " cannot be read");
  // Read with the bound too, in case the file changed since it was looked at.
  std::string content;
  char buffer[65536];
  // The last, short chunk makes read() fail but still leaves bytes in gcount(). A 70000 byte file
  // gives 65536, then 4464 with a failed read, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    content.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (content.size() > kMaxSettingsFileBytes) throw tooLarge();
  }
  // The loop ends the same way at the end of the file and on a read error; bad() tells them apart,
  // so a partly read file is not parsed.
  if (in.bad()) throw SettingsError("settings file " + file.string() + " cannot be read");
  return content;
}

Value readSettingsFile(const std::filesystem::path& file) {
  const std::string content = readBoundedFile(file);
  JsonResult parsed = Value::parseJson(content);
  if (!parsed.ok()) throw SettingsError("settings file " + file.string() + ": " + parsed.error);
  if (!parsed.value->isObject()) {
    throw SettingsError("settings file " + file.string() + " holds " +
                        std::string(Value::typeName(parsed.value->type())) + ", not an object");
  }
  return std::move(*parsed.value);
}

std::string describe(const Value& v) {
  return std::string(Value::typeName(v.type()));
}

}  // namespace

// The override file is optional as an argument, but once named it must exist and hold an object,
// or loading throws.
Settings Settings::load(const std::filesystem::path& defaultsFile,
                        const std::optional<std::filesystem::path>& overrideFile) {
  Value defaults = readSettingsFile(defaultsFile);
  if (!overrideFile) return Settings(defaults);
  return Settings(merge(defaults, readSettingsFile(*overrideFile)));
}

Settings Settings::fromValues(const Value& defaults, const Value& overrides) {
  if (!defaults.isObject() || !overrides.isObject()) throw SettingsError("settings must be objects");
  return Settings(merge(defaults, overrides));
}

// Objects are merged key by key at every depth; any other override replaces the base value whole.
// Base {a: {x: 1, y: 2}} with {a: {y: 5}} gives {a: {x: 1, y: 5}}.
Value Settings::merge(const Value& base, const Value& over) {
  if (!over.isObject()) return over;
  // Objects are copied, so later merges never reach back into an input; merging over null
  // makes a plain copy.
  Value result = Value::object();
  for (const std::string& key : base.keys()) {
    const std::optional<Value> replacement = over.find(key);
    result.set(key, replacement ? merge(base.get(key), *replacement) : merge(Value(), base.get(key)));
  }
  // Keys that only the override has are added too, so an override may bring settings the defaults
  // do not know.
  for (const std::string& key : over.keys()) {
    if (!base.has(key)) result.set(key, merge(Value(), over.get(key)));
  }
  return result;
}

// Walks one object level per part: "audio.volume" finds "audio", then "volume" inside it. Since
// each dot splits, a key that itself contains a dot cannot be reached.
std::optional<Value> Settings::lookUp(std::string_view path) const {
  Value current = root_;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
    std::optional<Value> next = current.find(part);
    if (!next) return std::nullopt;
    if (dot == std::string_view::npos) return next;
    current = *next;
    start = dot + 1;
  }
}

bool Settings::has(std::string_view path) const {
  return lookUp(path).has_value();
}

Value Settings::value(std::string_view path) const {
  std::optional<Value> found = lookUp(path);
  if (!found) throw SettingsError("setting '" + std::string(path) + "' is missing");
  return *found;
}

// The type must match exactly and nothing is converted: a text "5" is not accepted as a number.
Value Settings::require(std::string_view path, Value::Type type, std::string_view expected) const {
  Value found = value(path);
  if (found.type() != type) {
    throw SettingsError("setting '" + std::string(path) + "' should be " + std::string(expected) +
                        ", found " + describe(found));
  }
  return found;
}

std::string Settings::text(std::string_view path) const {
  return require(path, Value::Type::Text, "a text").toText();
}

double Settings::number(std::string_view path) const {
  return require(path, Value::Type::Number, "a number").toNumber();
}

int Settings::integer(std::string_view path) const {
  const Value found = require(path, Value::Type::Number, "a whole number");
  const double n = found.toNumber();
  // The range is checked on the double before the cast, because casting a value that int cannot
  // hold is undefined behaviour. Both 2.5 and 3000000000 are refused.
  if (!found.isWholeNumber() || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    throw SettingsError("setting '" + std::string(path) +
                        "' should be a whole number, found a number with a "
                        "fraction or out of range");
  }
  return static_cast<int>(n);
}

bool Settings::boolean(std::string_view path) const {
  // The type is already known to be Bool, so truthy() just returns the value.
  return require(path, Value::Type::Bool, "a boolean").truthy();
}

}  // namespace platform

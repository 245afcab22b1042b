#include "platform/settings/Settings.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {
namespace {

Value readSettingsFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  if (!in || std::filesystem::is_directory(file, ec)) {
    throw SettingsError("settings file " + file.string() + " cannot be read");
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) throw SettingsError("settings file " + file.string() + " cannot be read");
  JsonResult parsed = Value::parseJson(content.str());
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

Value Settings::merge(const Value& base, const Value& over) {
  if (!over.isObject()) return over;
  // Objects are copied, so later merges never reach back into an input; merging over null
  // makes a plain copy.
  Value result = Value::object();
  for (const std::string& key : base.keys()) {
    const std::optional<Value> replacement = over.find(key);
    result.set(key, replacement ? merge(base.get(key), *replacement) : merge(Value(), base.get(key)));
  }
  for (const std::string& key : over.keys()) {
    if (!base.has(key)) result.set(key, merge(Value(), over.get(key)));
  }
  return result;
}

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
  if (!found.isWholeNumber() || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
    throw SettingsError("setting '" + std::string(path) +
                        "' should be a whole number, found a number with a "
                        "fraction or out of range");
  }
  return static_cast<int>(n);
}

bool Settings::boolean(std::string_view path) const {
  return require(path, Value::Type::Bool, "a boolean").truthy();
}

}  // namespace platform

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/SettingsError.hpp"
#include "platform/value/Value.hpp"

namespace platform {

// The game's configuration: service addresses and identifiers. The defaults come from
// config/settings.json; an override file of the same shape (--settings FILE) is merged over
// them key by key (objects merge, anything else replaces).
//
// Settings are read by dotted path ("ads.bannerUnitPhone"). A missing setting or one of the wrong
// kind throws SettingsError naming the path; messages never quote a setting's value.
class Settings {
 public:
  // Throws SettingsError for a file that cannot be read, is not JSON or is not an object.
  static Settings load(const std::filesystem::path& defaultsFile,
                       const std::optional<std::filesystem::path>& overrideFile = std::nullopt);
  // Settings from values already at hand (an object each); throws SettingsError otherwise.
  static Settings fromValues(const Value& defaults, const Value& overrides = Value::object());

  // Deep merge: objects merge key by key (the keys of `base` first, in order, then the new ones
  // of `over`); any other value of `over` replaces. Objects are copied, so neither input changes.
  static Value merge(const Value& base, const Value& over);

  std::string text(std::string_view path) const;
  double number(std::string_view path) const;
  int integer(std::string_view path) const;  // a whole number within the range of int
  bool boolean(std::string_view path) const;
  Value value(std::string_view path) const;  // any kind but missing
  bool has(std::string_view path) const;

  // The merged settings (an object).
  const Value& root() const { return root_; }

 private:
  explicit Settings(Value root) : root_(std::move(root)) {}
  std::optional<Value> lookUp(std::string_view path) const;
  Value require(std::string_view path, Value::Type type, std::string_view expected) const;

  Value root_;
};

}  // namespace platform

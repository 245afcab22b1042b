#pragma once

#include <stdexcept>

namespace platform {

// A settings file that cannot be read or is not a JSON object, or a setting that is missing or
// of the wrong kind. The message names the file or the setting's dotted path.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform

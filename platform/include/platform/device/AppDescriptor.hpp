#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The application's descriptor (config/app.json): its identifier, name and version.
//   {"id": "com.coravelle.flirt", "name": "Coravelle", "version": "1.1"}
struct AppDescriptor {
  // The platform's package prefix: the package name on the device is the identifier after it.
  static constexpr const char* kPackagePrefix = "app.";

  std::string id;       // the reverse-domain application identifier
  std::string name;     // shown to the player
  std::string version;  // e.g. "1.1"

  // The package name the store knows the game by, e.g. "app.com.coravelle.flirt".
  std::string packageName() const { return kPackagePrefix + id; }

  // Reads a descriptor. Each of id, name and version must be a non-empty text. Throws
  // std::runtime_error naming the file, and the key when one is missing or wrong.
  static AppDescriptor load(const std::filesystem::path& path);
};

}  // namespace platform

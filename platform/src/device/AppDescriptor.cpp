/*
 * Loads an application's id, name and version from a JSON file. Unreadable, malformed or
 * incomplete files end in a std::runtime_error that names the path, so a returned descriptor has
 * three non-empty texts.
 */
#include "platform/device/AppDescriptor.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace platform {
namespace {

std::string requireText(const nlohmann::json& json, const char* key, const std::filesystem::path& path) {
  const auto found = json.find(key);
  if (found == json.end()) {
    throw std::runtime_error("application descriptor " + path.string() + " has no \"" + key + "\"");
  }
  // The type is tested first, because get_ref throws its own exception on a value that is not a
  // string.
  if (!found->is_string() || found->get_ref<const std::string&>().empty()) {
    throw std::runtime_error("application descriptor " + path.string() + ": \"" + key +
                             "\" must be a non-empty text");
  }
  return found->get<std::string>();
}

}  // namespace

AppDescriptor AppDescriptor::load(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read application descriptor " + path.string());
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("application descriptor " + path.string() + " is not valid JSON: " + e.what());
  }
  // An array or a number is valid JSON too; without this test find would return end() and the
  // message would blame a missing key.
  if (!json.is_object()) {
    throw std::runtime_error("application descriptor " + path.string() + " must hold a JSON object");
  }
  AppDescriptor descriptor;
  descriptor.id = requireText(json, "id", path);
  descriptor.name = requireText(json, "name", path);
  descriptor.version = requireText(json, "version", path);
  return descriptor;
}

}  // namespace platform

/*
 * Hands out one shared LocalStore per name, so all users of a name see the same data.
 */
#include "platform/store/StoreRegistry.hpp"

#include <system_error>

#include "platform/log/Log.hpp"

namespace platform {

StoreRegistry::StoreRegistry(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  // Not fatal: stores still open, and each flush() tries to create the folder again.
  if (ec) log::error("cannot create the data folder " + dataDir_.string() + ": " + ec.message());
}

std::shared_ptr<LocalStore> StoreRegistry::open(const std::string& name) {
  auto it = stores_.find(name);
  if (it != stores_.end()) return it->second;
  auto store = std::make_shared<LocalStore>(name, dataDir_);
  stores_.emplace(name, store);
  return store;
}

}  // namespace platform

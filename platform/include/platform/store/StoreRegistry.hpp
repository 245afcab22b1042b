#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/store/LocalStore.hpp"

namespace platform {

// Opens the local stores of one data folder. The same name gives the same store object for as
// long as the registry lives; a store is read from its file the first time it is opened.
class StoreRegistry {
 public:
  // Creates the data folder (with its parents) when it is missing; a failure is logged, and
  // saving then fails at each flush.
  explicit StoreRegistry(std::filesystem::path dataDir);

  // Throws StoreError for a name that is not letters, digits, '_' and '-'.
  std::shared_ptr<LocalStore> open(const std::string& name);

  const std::filesystem::path& dataDir() const { return dataDir_; }

 private:
  std::filesystem::path dataDir_;
  std::map<std::string, std::shared_ptr<LocalStore>, std::less<>> stores_;
};

}  // namespace platform

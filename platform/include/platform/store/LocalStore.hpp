#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/value/Value.hpp"

namespace platform {

// A store that cannot be opened: its name is not letters, digits, '_' and '-' (so it could
// leave the data folder).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One named store of saved data: an object value kept in `<dataDir>/<name>.json`.
//
// Opening reads the file. A missing file gives an empty store. A file that cannot be read or
// does not hold a JSON object is moved aside to `<name>.json.unreadable-<N>` (the first free N;
// nothing is overwritten or deleted), with one log line naming both files, and the store starts
// empty. A `<name>.json.tmp` left by an interrupted save is ignored.
//
// Changes to data() stay in memory until flush(). Open stores through StoreRegistry, so that one
// name gives one store object in a run.
class LocalStore {
 public:
  LocalStore(std::string name, std::filesystem::path dataDir);
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  const std::string& name() const { return name_; }
  const std::filesystem::path& file() const { return file_; }

  // The root object. It is held by reference: changes through any copy are changes to the store.
  Value data() const { return data_; }

  // Writes the store: `<name>.json.tmp` is created afresh (whatever was at that name, a link
  // included, is removed first and never written through), written and synced, renamed over
  // `<name>.json`, and the folder is synced, so a crash leaves either the old or the new file
  // whole. Returns false (and logs one line) when a step fails; the old file then stays, unless
  // only the final folder sync failed, after the new file was already in place.
  bool flush();

  // True when a name is letters, digits, '_' and '-' only (1 to 100 of them).
  static bool isValidName(std::string_view name);

 private:
  void load();
  void moveAside(const std::string& reason);

  std::string name_;
  std::filesystem::path dir_;
  std::filesystem::path file_;
  Value data_ = Value::object();
  // Set when an unreadable file could not be moved aside: flush then refuses to overwrite it.
  bool keepUnreadableFile_ = false;
};

}  // namespace platform

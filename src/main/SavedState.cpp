/*
 * Reads saved true/false lists entry by entry, so one bad value doesn't cost the others;
 * readBools() fills a caller's array, while boolArray() also repairs the store.
 */
#include "main/SavedState.hpp"

#include <optional>
#include <string>

#include "platform/log/Log.hpp"

namespace coravelle::savedState {

bool readBools(const platform::Value& stored, bool* out, std::size_t size) {
  if (!stored.isArray()) return false;
  // A wrong length makes the result false, yet the overlapping entries are still copied. With size
  // 3 and a stored [true, 5], only out[0] is written.
  bool sound = stored.size() == size;
  for (std::size_t i = 0; i < size && i < stored.size(); ++i) {
    const platform::Value entry = stored.at(i);
    if (entry.isBool())
      out[i] = entry.truthy();
    else
      sound = false;
  }
  return sound;
}

platform::Value boolArray(platform::Value data, std::string_view key, std::size_t size) {
  const std::optional<platform::Value> stored = data.find(key);
  if (stored && stored->isArray() && stored->size() == size) {
    bool sound = true;
    for (std::size_t i = 0; i < size && sound; ++i) sound = stored->at(i).isBool();
    if (sound) return *stored;
  }
  // Starting from all false covers short lists and bad entries: [true, 5] with size 3 becomes
  // [true, false, false]. Entries past size are dropped.
  platform::Value mended = platform::Value::array(size, false);
  if (stored && stored->isArray())
    for (std::size_t i = 0; i < size && i < stored->size(); ++i)
      if (stored->at(i).isBool()) mended.set(i, stored->at(i));
  const std::string what =
      !stored ? "was missing" : "was not a list of " + std::to_string(size) + " true/false values";
  platform::log::warn("main store: '" + std::string(key) + "' " + what +
                      "; kept what could be read and set the rest to false");
  data.set(key, mended);
  return mended;
}

}  // namespace coravelle::savedState

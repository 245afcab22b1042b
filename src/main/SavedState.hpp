#pragma once

#include <cstddef>
#include <string_view>

#include "platform/value/Value.hpp"

namespace coravelle {

// Reading the saved progress soundly: a main store edited by hand or written by an older game
// may hold an entry that is missing or of another shape. Nothing here throws; what can be read
// is kept and what is lacking is filled in, with one log line.
namespace savedState {

// Copies the booleans of `stored` into out[0..size); entries that are no booleans, and those
// beyond its end, are left as they were. True when `stored` is an array of exactly `size`
// booleans.
bool readBools(const platform::Value& stored, bool* out, std::size_t size);

// The array of `size` booleans under `key` in the store's data. When the stored entry has that
// shape it is returned itself (one array shared with the store). Otherwise a new array takes every
// boolean that could be read, false elsewhere, and replaces the entry; one log line names the key.
platform::Value boolArray(platform::Value data, std::string_view key, std::size_t size);

}  // namespace savedState
}  // namespace coravelle

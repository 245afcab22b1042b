#pragma once

// The insides of Value's arrays and objects, shared by the sources of the value module only.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/value/Value.hpp"

namespace platform {

struct Value::ArrayData {
  std::vector<Value> items;
};

struct Value::ObjectData {
  // Entries in the order their keys were first set, and where each key sits among them.
  std::vector<std::pair<std::string, Value>> entries;
  std::map<std::string, std::size_t, std::less<>> index;

  const Value* find(std::string_view key) const {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].second;
  }
};

// Read access to the insides for the JSON reader and writer.
class ValueAccess {
 public:
  static const std::vector<Value>* items(const Value& v) {
    auto* p = std::get_if<std::shared_ptr<Value::ArrayData>>(&v.data_);
    return p ? &(*p)->items : nullptr;
  }
  static const std::vector<std::pair<std::string, Value>>* entries(const Value& v) {
    auto* p = std::get_if<std::shared_ptr<Value::ObjectData>>(&v.data_);
    return p ? &(*p)->entries : nullptr;
  }
  static const std::string* text(const Value& v) { return std::get_if<std::string>(&v.data_); }
  static const double* number(const Value& v) { return std::get_if<double>(&v.data_); }
  static const bool* boolean(const Value& v) { return std::get_if<bool>(&v.data_); }
};

}  // namespace platform

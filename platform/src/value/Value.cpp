/*
 * Implements a dynamic value that is null, a boolean, a number, a text, an array or an object.
 * Arrays and objects live behind shared pointers, and their address serves as their identity.
 * Reads are lenient: a wrong type, missing key or index past the end gives an empty result. Writes
 * such as set and push go through arrayData or objectData, which throw ValueTypeError on the wrong
 * type. Objects pair an entry list, which keeps insertion order, with an index from key to
 * position; the two must change together.
 */
#include "platform/value/Value.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "ValueData.hpp"

namespace platform {

Value Value::array() {
  Value v;
  v.data_ = std::make_shared<ArrayData>();
  return v;
}

Value Value::array(std::size_t size, const Value& fill) {
  Value v = array();
  v.arrayData("array").items.assign(size, fill);
  return v;
}

Value Value::arrayOf(std::initializer_list<Value> items) {
  Value v = array();
  v.arrayData("arrayOf").items.assign(items.begin(), items.end());
  return v;
}

Value Value::object() {
  Value v;
  v.data_ = std::make_shared<ObjectData>();
  return v;
}

Value Value::objectOf(std::initializer_list<std::pair<std::string, Value>> entries) {
  Value v = object();
  for (const auto& [key, value] : entries) v.set(key, value);
  return v;
}

// The article is part of the name so that messages read "push needs an array, not a text".
std::string_view Value::typeName(Type type) {
  switch (type) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return "a boolean";
    case Type::Number:
      return "a number";
    case Type::Text:
      return "a text";
    case Type::Array:
      return "an array";
    case Type::Object:
      return "an object";
  }
  return "null";
}

// The operation name serves only the error message. The method is const yet returns a mutable
// reference, because constness does not reach through the shared pointer.
Value::ArrayData& Value::arrayData(const char* operation) const {
  auto* p = std::get_if<std::shared_ptr<ArrayData>>(&data_);
  if (!p) {
    throw ValueTypeError(std::string(operation) + " needs an array, not " + std::string(typeName(type())));
  }
  return **p;
}

Value::ObjectData& Value::objectData(const char* operation) const {
  auto* p = std::get_if<std::shared_ptr<ObjectData>>(&data_);
  if (!p) {
    throw ValueTypeError(std::string(operation) + " needs an object, not " + std::string(typeName(type())));
  }
  return **p;
}

const void* Value::identity() const {
  if (auto* a = std::get_if<std::shared_ptr<ArrayData>>(&data_)) return a->get();
  if (auto* o = std::get_if<std::shared_ptr<ObjectData>>(&data_)) return o->get();
  return nullptr;
}

// --- objects ---

Value Value::get(std::string_view key) const {
  if (!isObject()) return Value();
  const Value* found = objectData("get").find(key);
  return found ? *found : Value();
}

// Unlike get, this tells a missing key from one whose stored value is itself empty.
std::optional<Value> Value::find(std::string_view key) const {
  if (!isObject()) return std::nullopt;
  const Value* found = objectData("find").find(key);
  return found ? std::optional<Value>(*found) : std::nullopt;
}

bool Value::has(std::string_view key) const {
  return isObject() && objectData("has").find(key) != nullptr;
}

void Value::set(std::string_view key, Value value) {
  ObjectData& o = objectData("set(key)");
  auto it = o.index.find(key);
  if (it != o.index.end()) {
    // Replacing a value keeps the key's original place in the order.
    o.entries[it->second].second = std::move(value);
    return;
  }
  // The size before the append is the position the new entry will get, so the index goes first.
  o.index.emplace(std::string(key), o.entries.size());
  o.entries.emplace_back(std::string(key), std::move(value));
}

bool Value::remove(std::string_view key) {
  if (!isObject()) return false;
  ObjectData& o = objectData("remove");
  auto it = o.index.find(key);
  if (it == o.index.end()) return false;
  const std::size_t position = it->second;
  o.index.erase(it);
  o.entries.erase(o.entries.begin() + static_cast<std::ptrdiff_t>(position));
  // Entries behind the gap have moved down by one, and their positions must follow: after removing
  // b from a, b, c, the index for c goes from 2 to 1. This makes removal linear in the number of
  // keys.
  for (auto& [name, at] : o.index) {
    if (at > position) --at;
  }
  return true;
}

std::vector<std::string> Value::keys() const {
  std::vector<std::string> result;
  if (!isObject()) return result;
  for (const auto& entry : objectData("keys").entries) result.push_back(entry.first);
  return result;
}

// --- arrays ---

Value Value::at(std::size_t index) const {
  if (!isArray()) return Value();
  const auto& items = arrayData("at").items;
  return index < items.size() ? items[index] : Value();
}

void Value::set(std::size_t index, Value value) {
  auto& items = arrayData("set(index)").items;
  // Writing past the end grows the array; the slots between are default Values.
  if (index >= items.size()) items.resize(index + 1);
  items[index] = std::move(value);
}

void Value::push(Value value) {
  arrayData("push").items.push_back(std::move(value));
}

std::size_t Value::size() const {
  if (isArray()) return arrayData("size").items.size();
  if (isObject()) return objectData("size").entries.size();
  return 0;
}

// Compares identity, not content: two arrays with equal items differ, and numbers or texts are
// never the same as anything, even themselves.
bool Value::sameAs(const Value& other) const {
  return identity() != nullptr && identity() == other.identity();
}

// --- conversions ---

namespace {

// ASCII digits, optionally followed by '.' and more digits.
bool isDecimalText(std::string_view text) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i == 0) return false;
  if (i == text.size()) return true;
  if (text[i] != '.') return false;
  const std::size_t fractionStart = ++i;
  while (i < text.size() && isDigit(text[i])) ++i;
  return i > fractionStart && i == text.size();
}

}  // namespace

// Null counts as 0, while booleans, arrays and objects have no number and give NaN.
double Value::toNumber() const {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  switch (type()) {
    case Type::Null:
      return 0;
    case Type::Number:
      return std::get<double>(data_);
    case Type::Text: {
      const std::string& text = std::get<std::string>(data_);
      // from_chars alone would also take "-3", "1e3" or "inf". This test admits only forms like
      // "12" and "12.5", so those three, "", ".5" and "5." give NaN.
      if (!isDecimalText(text)) return nan;
      double result = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), result);
      if (ec == std::errc::result_out_of_range) return std::numeric_limits<double>::infinity();
      return ec == std::errc() && end == text.data() + text.size() ? result : nan;
    }
    default:
      return nan;
  }
}

int Value::toInt() const {
  const double n = toNumber();
  if (std::isnan(n)) return 0;
  // Converting a double outside the range of int is undefined, so both ends are capped before the
  // cast: 1e10 gives the largest int, and -2.9 gives -2.
  if (n >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (n <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(n);  // truncates toward zero
}

bool Value::isWholeNumber() const {
  if (!isNumber()) return false;
  const double n = std::get<double>(data_);
  // trunc leaves infinity unchanged, so finiteness needs its own test.
  return std::isfinite(n) && std::trunc(n) == n;
}

bool Value::truthy() const {
  switch (type()) {
    case Type::Null:
      return false;
    case Type::Bool:
      return std::get<bool>(data_);
    case Type::Number: {
      const double n = std::get<double>(data_);
      // NaN differs from 0 and so has to be excluded separately.
      return n != 0 && !std::isnan(n);
    }
    case Type::Text:
      return !std::get<std::string>(data_).empty();
    case Type::Array:
    case Type::Object:
      return true;
  }
  return false;
}

std::string Value::formatNumber(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  if (number == 0) return "0";  // also -0
  char buffer[400];
  std::to_chars_result result;
  // Without the fixed format the shortest form wins, and 100000 would read "1e+05". From 1e21 on,
  // whole numbers use the shortest form too, so 1e21 gives "1e+21".
  if (std::trunc(number) == number && std::fabs(number) < 1e21) {
    result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  } else {
    result = std::to_chars(buffer, buffer + sizeof buffer, number);
  }
  return std::string(buffer, result.ptr);
}

// A text comes back as it is, without quotes; arrays and objects come back as JSON.
std::string Value::toText() const {
  switch (type()) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return std::get<bool>(data_) ? "true" : "false";
    case Type::Number:
      return formatNumber(std::get<double>(data_));
    case Type::Text:
      return std::get<std::string>(data_);
    case Type::Array:
    case Type::Object:
      return toJson();
  }
  return "";
}

}  // namespace platform

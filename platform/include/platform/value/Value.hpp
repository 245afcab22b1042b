#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

struct JsonResult;

// An operation that needs an array or an object was asked of another kind of value.
class ValueTypeError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A dynamic value: null, bool, number (double), text, array or object.
//
// Arrays and objects are held by reference: copying a Value that holds one copies the
// reference, so every copy sees (and changes) the same elements. Objects keep their keys in the
// order they were first set; JSON is written in that order. Null, bool, number and text are
// plain values. An array or object that contains itself is never freed: break such a cycle
// before dropping it. Values belong to one thread at a time.
class Value {
 public:
  enum class Type { Null, Bool, Number, Text, Array, Object };

  Value() noexcept = default;
  Value(std::nullptr_t) noexcept {}
  Value(bool b) : data_(b) {}
  template <typename T>
  requires((std::integral<T> || std::floating_point<T>)&&!std::same_as<T, bool> && !std::same_as<T, char>)
      Value(T n)
      : data_(static_cast<double>(n)) {}
  Value(const char* text) : data_(std::string(text)) {}
  // Would otherwise quietly become a boolean.
  Value(char) = delete;
  Value(const void*) = delete;
  Value(std::string text) : data_(std::move(text)) {}
  Value(std::string_view text) : data_(std::string(text)) {}

  // A new empty array or object; each call makes a new one.
  static Value array();
  static Value array(std::size_t size, const Value& fill = Value());
  static Value arrayOf(std::initializer_list<Value> items);
  static Value object();
  static Value objectOf(std::initializer_list<std::pair<std::string, Value>> entries);

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNull() const { return type() == Type::Null; }
  bool isBool() const { return type() == Type::Bool; }
  bool isNumber() const { return type() == Type::Number; }
  bool isText() const { return type() == Type::Text; }
  bool isArray() const { return type() == Type::Array; }
  bool isObject() const { return type() == Type::Object; }
  static std::string_view typeName(Type type);

  // Objects. get: the value of a key, null when the key is missing or this is no object; use
  // has() or find() where a missing key must differ from a null one.
  Value get(std::string_view key) const;
  std::optional<Value> find(std::string_view key) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, Value value);  // a new key goes last; throws on a non-object
  bool remove(std::string_view key);            // false when the key was not there
  std::vector<std::string> keys() const;        // in order; empty for a non-object

  // Arrays. at: the element, null when out of range or this is no array. set grows the array
  // to hold the index, filling with null; set and push throw on a non-array.
  Value at(std::size_t index) const;
  void set(std::size_t index, Value value);
  void push(Value value);

  // Elements of an array or keys of an object; 0 for everything else.
  std::size_t size() const;

  // The same array or object (not just equal contents). False for other kinds.
  bool sameAs(const Value& other) const;
  // The address of the array or object, nullptr for other kinds (for cycle checks).
  const void* identity() const;

  // Deep equality: same kind and equal contents; objects compare key by key, whatever the order.
  // Numbers compare as doubles (NaN equals nothing).
  friend bool operator==(const Value& a, const Value& b);

  // Conversions.
  // toNumber: a number is itself; a text of ASCII digits, optionally with a fraction of digits
  // ("12", "3.5"), is its value; null is 0; anything else (bools, other texts, "", " 3", arrays,
  // objects) is NaN.
  double toNumber() const;
  // toNumber truncated toward zero; NaN gives 0; beyond the range of int it saturates.
  int toInt() const;
  // A number without a fraction (and finite).
  bool isWholeNumber() const;
  // Counts as true: anything but null, false, "", 0 and NaN. Arrays and objects are true.
  bool truthy() const;
  // For display: texts as they are, numbers in their shortest form (3, 0.5, 1e+21, NaN,
  // Infinity), true/false, "null", and arrays and objects as JSON.
  std::string toText() const;
  static std::string formatNumber(double number);

  // JSON. parseJson never throws; an error names the byte position. Nesting is limited to
  // kMaxJsonDepth levels. toJson writes NaN and infinities as null, and an array or object that
  // contains itself as null at the point where it repeats.
  static constexpr std::size_t kMaxJsonDepth = 512;
  static JsonResult parseJson(std::string_view text);
  std::string toJson(bool pretty = false) const;

 private:
  struct ArrayData;
  struct ObjectData;
  using Data = std::variant<std::monostate, bool, double, std::string, std::shared_ptr<ArrayData>,
                            std::shared_ptr<ObjectData>>;

  ArrayData& arrayData(const char* operation) const;
  ObjectData& objectData(const char* operation) const;

  friend class ValueAccess;

  Data data_;
};

// The outcome of Value::parseJson: the value, or an error naming the byte where reading stopped.
struct JsonResult {
  std::optional<Value> value;  // empty on error
  std::string error;           // empty on success, else "... at byte N ..."
  std::size_t position = 0;    // byte offset of the error in the input
  bool ok() const { return error.empty(); }
};

}  // namespace platform

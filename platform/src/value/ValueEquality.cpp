/*
 * Compares two Values by content, going down through nested arrays and objects. operator== starts
 * with an empty path, and equal() keeps in it the pairs of containers being compared, adding a
 * pair before looking at its children and taking it off afterwards.
 */
#include <vector>

#include "ValueData.hpp"

namespace platform {
namespace {

using PairPath = std::vector<std::pair<const void*, const void*>>;

bool equal(const Value& a, const Value& b, PairPath& path) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Value::Type::Null:
      return true;
    case Value::Type::Bool:
      return *ValueAccess::boolean(a) == *ValueAccess::boolean(b);
    case Value::Type::Number:
      // NaN is not equal to NaN here, as usual for doubles.
      return *ValueAccess::number(a) == *ValueAccess::number(b);
    case Value::Type::Text:
      return *ValueAccess::text(a) == *ValueAccess::text(b);
    default:
      break;
  }
  if (a.sameAs(b)) return true;
  // A pair already being compared further up holds so far: this makes self-containing values
  // compare without endless recursion.
  const std::pair<const void*, const void*> pair{a.identity(), b.identity()};
  for (const auto& p : path) {
    if (p == pair) return true;
  }
  if (a.size() != b.size()) return false;
  path.push_back(pair);
  bool same = true;
  if (a.isArray()) {
    const auto& left = *ValueAccess::items(a);
    const auto& right = *ValueAccess::items(b);
    for (std::size_t i = 0; same && i < left.size(); ++i) same = equal(left[i], right[i], path);
  } else {
    // Sizes already match and keys are unique, so finding each left key on the right is enough.
    // Key order does not count: {"a":1,"b":2} equals {"b":2,"a":1}.
    for (const auto& [key, value] : *ValueAccess::entries(a)) {
      const std::optional<Value> other = b.find(key);
      if (!other || !equal(value, *other, path)) {
        same = false;
        break;
      }
    }
  }
  path.pop_back();
  return same;
}

}  // namespace

bool operator==(const Value& a, const Value& b) {
  PairPath path;
  return equal(a, b, path);
}

}  // namespace platform

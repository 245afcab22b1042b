/*
 * Turns JSON text into Values and Values back into JSON text. parseJson() lets nlohmann's event
 * parser drive a ValueBuilder, which grows the tree through a stack of open containers and notes
 * the reason when it stops; parseJson() then turns that state into a JsonResult. toJson() goes the
 * other way: a Writer walks the tree recursively and appends to one string.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ValueData.hpp"

namespace platform {
namespace {

// Builds a Value straight from the reader's events, so no intermediate document is made and the
// nesting depth is checked as it grows.
class ValueBuilder {
 public:
  using json = nlohmann::json;

  bool null() { return add(Value()); }
  bool boolean(bool b) { return add(Value(b)); }
  // Numbers are held as double, so integers beyond 2^53 may be rounded: 9007199254740993 becomes
  // 9007199254740992.
  bool number_integer(json::number_integer_t n) { return add(Value(static_cast<double>(n))); }
  bool number_unsigned(json::number_unsigned_t n) { return add(Value(static_cast<double>(n))); }
  bool number_float(json::number_float_t n, const json::string_t&) { return add(Value(n)); }
  bool string(json::string_t& s) { return add(Value(std::move(s))); }
  bool binary(json::binary_t&) { return fail("binary data is not JSON", 0); }
  bool start_object(std::size_t) { return open(Value::object()); }
  bool key(json::string_t& k) {
    // The key waits here until its value arrives in add(); a nested object has a level of its own,
    // so its keys do not overwrite this one.
    stack_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return close(); }
  bool start_array(std::size_t) { return open(Value::array()); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    std::string what = ex.what();
    // Drop the library's "[json.exception.parse_error.101] " tag; keep its line and column.
    if (!what.empty() && what.front() == '[') {
      const std::size_t close = what.find("] ");
      if (close != std::string::npos) what.erase(0, close + 2);
    }
    // Drop the quote of the text read ("; last read: '...'"): errors get logged, and the text
    // may hold settings or saved data.
    if (const std::size_t quote = what.find("; last read: '"); quote != std::string::npos) {
      const std::size_t end = what.find("'; ", quote + 14);
      what.erase(quote, end == std::string::npos ? std::string::npos : end + 1 - quote);
    }
    // The reader counts the byte it stopped at from 1.
    return fail("invalid JSON at byte " + std::to_string(position > 0 ? position - 1 : 0) + ": " + what,
                position > 0 ? position - 1 : 0);
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& error() const { return error_; }
  std::size_t errorPosition() const { return errorPosition_; }
  Value& root() { return root_; }

 private:
  struct Level {
    Value container;
    std::string key;
  };

  // Puts a scalar or a newly opened container where it belongs: at the root when nothing is open,
  // else in the innermost open container. Returning true tells the parser to go on.
  bool add(Value v) {
    if (stack_.empty()) {
      root_ = std::move(v);
    } else if (stack_.back().container.isArray()) {
      stack_.back().container.push(std::move(v));
    } else {
      stack_.back().container.set(stack_.back().key, std::move(v));
    }
    return true;
  }
  bool open(Value container) {
    if (stack_.size() >= Value::kMaxJsonDepth) {
      // Returning false stops the parser without a parse_error event, so this flag is the only
      // trace of the cause. A container is refused when kMaxJsonDepth are already open; exactly
      // that many are accepted.
      tooDeep_ = true;
      return false;
    }
    // The parent must get the container before it goes on the stack, or add() would put it into
    // itself. Both copies share the same insides, so children added through the stack show up in
    // the tree.
    add(container);
    stack_.push_back(Level{std::move(container), {}});
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
  bool fail(std::string message, std::size_t position) {
    error_ = std::move(message);
    errorPosition_ = position;
    return false;
  }

  Value root_;
  std::vector<Level> stack_;
  bool tooDeep_ = false;
  std::string error_;
  std::size_t errorPosition_ = 0;
};

// The byte where the nesting first goes deeper than the limit (strings skipped).
std::size_t depthErrorPosition(std::string_view text) {
  // Needed because the event for a refused container gives no position. The count matches open():
  // with a limit of 2, the text [[[ gives 2, the index of the third bracket.
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skip the escaped character, so that an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > Value::kMaxJsonDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return text.size();
}

// The output includes the surrounding quotes and serves for both keys and text values; valid
// characters outside ASCII stay as UTF-8.
void writeText(std::string& out, const std::string& text) {
  // The library's writer escapes control characters and replaces invalid UTF-8.
  out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// JSON has no NaN or infinity, so these come back as Null when read again.
void writeNumber(std::string& out, double n) {
  out += std::isfinite(n) ? Value::formatNumber(n) : "null";
}

class Writer {
 public:
  Writer(std::string& out, bool pretty) : out_(out), pretty_(pretty) {}

  void write(const Value& v, int indent) {
    switch (v.type()) {
      case Value::Type::Null:
        out_ += "null";
        return;
      case Value::Type::Bool:
        out_ += *ValueAccess::boolean(v) ? "true" : "false";
        return;
      case Value::Type::Number:
        writeNumber(out_, *ValueAccess::number(v));
        return;
      case Value::Type::Text:
        writeText(out_, *ValueAccess::text(v));
        return;
      default:
        break;
    }
    // Only containers still being written are on the path, so an array used twice side by side is
    // written twice, while an array holding just itself gives [null].
    for (const void* outer : path_) {
      if (outer == v.identity()) {
        out_ += "null";  // the value contains itself
        return;
      }
    }
    path_.push_back(v.identity());
    if (v.isArray()) {
      writeArray(*ValueAccess::items(v), indent);
    } else {
      writeObject(*ValueAccess::entries(v), indent);
    }
    path_.pop_back();
  }

 private:
  void newline(int indent) {
    if (!pretty_) return;
    out_ += '\n';
    out_.append(static_cast<std::size_t>(indent) * 2, ' ');
  }
  void writeArray(const std::vector<Value>& items, int indent) {
    out_ += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (i > 0) out_ += ',';
      newline(indent + 1);
      write(items[i], indent + 1);
    }
    // An empty array stays [] even when pretty.
    if (!items.empty()) newline(indent);
    out_ += ']';
  }
  void writeObject(const std::vector<std::pair<std::string, Value>>& entries, int indent) {
    out_ += '{';
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) out_ += ',';
      newline(indent + 1);
      writeText(out_, entries[i].first);
      out_ += pretty_ ? ": " : ":";
      write(entries[i].second, indent + 1);
    }
    if (!entries.empty()) newline(indent);
    out_ += '}';
  }

  std::string& out_;
  bool pretty_;
  std::vector<const void*> path_;
};

}  // namespace

JsonResult Value::parseJson(std::string_view text) {
  JsonResult result;
  ValueBuilder builder;
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& ex) {
    result.error = std::string("invalid JSON: ") + ex.what();
    return result;
  }
  // Tested before ok, which is also false here while the builder's error text is empty.
  if (builder.tooDeep()) {
    result.position = depthErrorPosition(text);
    result.error = "invalid JSON at byte " + std::to_string(result.position) + ": nested deeper than " +
                   std::to_string(kMaxJsonDepth) + " levels";
  } else if (!ok) {
    result.error = builder.error().empty() ? "invalid JSON" : builder.error();
    result.position = builder.errorPosition();
  } else {
    // Handed over only on success: for the text "[1] x" the root is already built when the
    // trailing x fails.
    result.value = std::move(builder.root());
  }
  return result;
}

std::string Value::toJson(bool pretty) const {
  std::string out;
  Writer(out, pretty).write(*this, 0);
  return out;
}

}  // namespace platform

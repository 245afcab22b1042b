/*
 * Parses JSON text and turns a parser's character offset into a line and column for the error.
 */
#include "JsonFile.hpp"

#include <algorithm>

#include "platform/symbols/SymbolError.hpp"

namespace platform::symbols {

Value parseJsonFile(const std::string& file, std::string_view json) {
  JsonResult parsed = Value::parseJson(json);
  if (parsed.ok()) return *parsed.value;
  const std::size_t at = std::min(parsed.position, json.size());
  const std::string_view before = json.substr(0, at);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  const std::size_t column = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  throw SymbolError(file, {},
                    "bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                        parsed.error);
}

}  // namespace platform::symbols

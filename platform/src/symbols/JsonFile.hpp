#pragma once

#include <string>
#include <string_view>

#include "platform/value/Value.hpp"

namespace platform::symbols {

// The JSON value of a file's text; throws SymbolError naming the file, with the line and
// column where reading stopped.
Value parseJsonFile(const std::string& file, std::string_view json);

}  // namespace platform::symbols

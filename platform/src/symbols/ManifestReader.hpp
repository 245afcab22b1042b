#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "SymbolDef.hpp"

namespace platform::symbols {

// The most frames a symbol may have.
constexpr int kMaxFrames = 100000;

// Reads one manifest ({"symbols": {...}}): every field of every symbol and layer, with its
// type and range. Throws SymbolError naming the file, the symbol and the field. References
// between symbols and art files are checked later, against the whole library.
std::vector<SymbolDef> readManifest(const std::string& file, std::string_view json);

}  // namespace platform::symbols

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "LibraryState.hpp"

namespace platform::symbols {

// The most display objects one instance of a symbol may build, nested symbols included, and
// the deepest nesting of symbols. Art that goes beyond them is a mistake, not a picture.
constexpr std::size_t kMaxObjects = 100000;
constexpr int kMaxDepth = 64;

// Checks every clip symbol of the state's definitions against the whole library (nested
// symbols, art files, cycles) and fills the state's timelines. Throws SymbolError.
void buildTimelines(SymbolLibrary::State& state);

// Whether a path from the library stays inside its folder: relative, with no ".." part.
bool confinedPath(const std::string& path);

}  // namespace platform::symbols

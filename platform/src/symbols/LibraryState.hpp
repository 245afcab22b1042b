#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "SymbolDef.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace platform::symbols {

// The game classes registered for symbols. Shared by the library and (weakly) by the factories
// of its timelines, so nested symbols get their classes, also ones registered after loading.
struct ClassRegistry {
  std::map<std::string, SymbolLibrary::ClassFactory, std::less<>> classes;
};

// An instance of a clip symbol: its registered class, else a plain Clip. Throws SymbolError
// when a class does not build a clip on the symbol's timeline.
std::shared_ptr<Clip> makeClip(const std::string& symbol, const std::shared_ptr<const Timeline>& timeline,
                               const ClassRegistry* registry);

}  // namespace platform::symbols

namespace platform {

struct SymbolLibrary::State {
  std::filesystem::path symbolsDir;
  std::filesystem::path soundDir;
  double fps = 24;
  std::map<std::string, symbols::SymbolDef, std::less<>> defs;  // every symbol, clips and sounds
  std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines;  // clip symbols
  std::shared_ptr<symbols::ClassRegistry> registry = std::make_shared<symbols::ClassRegistry>();
};

}  // namespace platform

#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A symbol library that cannot be used as written: a file that cannot be read, bad JSON, or a
// symbol, layer or field that is wrong. The message reads "<file>: symbol '<name>': <what>";
// file() is the file as the library names it (relative to the symbols folder) and symbol() the
// symbol's class name, empty for errors that belong to no one symbol.
class SymbolError : public std::runtime_error {
 public:
  SymbolError(std::string file, std::string symbol, const std::string& what)
      : std::runtime_error(compose(file, symbol, what)), file_(std::move(file)), symbol_(std::move(symbol)) {}

  const std::string& file() const { return file_; }
  const std::string& symbol() const { return symbol_; }

 private:
  static std::string compose(const std::string& file, const std::string& symbol, const std::string& what) {
    std::string s = file.empty() ? std::string("symbol library") : file;
    if (!symbol.empty()) s += ": symbol '" + symbol + "'";
    return s + ": " + what;
  }

  std::string file_;
  std::string symbol_;
};

}  // namespace platform

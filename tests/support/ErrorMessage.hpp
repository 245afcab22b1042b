#pragma once

#include <exception>
#include <functional>
#include <string>

namespace coravelle::test {

// The message of the exception that `fn` throws, or "(no error)" when it throws none.
inline std::string messageOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace coravelle::test

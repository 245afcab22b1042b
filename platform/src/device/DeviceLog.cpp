/*
 * Writes each device warning as one prefixed line to standard error.
 */
#include "DeviceLog.hpp"

#include <iostream>

namespace platform::device_log {

void warn(std::string_view message) {
  std::cerr << "coravelle: warning: " << message << '\n';
}

}  // namespace platform::device_log

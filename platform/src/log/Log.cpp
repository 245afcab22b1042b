#include "platform/log/Log.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace platform::log {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Sink& currentSink() {
  static Sink sink;
  return sink;
}

void writeToStderr(Level level, std::string_view message) {
  const std::string line = formatLine(level, message);
  // One write per line, so lines from two threads do not interleave.
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

std::string_view levelName(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "info";
}

std::string formatLine(Level level, std::string_view message) {
  std::string line = "coravelle: ";
  line += levelName(level);
  line += ": ";
  line += message;
  line += '\n';
  return line;
}

void write(Level level, std::string_view message) {
  Sink sink;
  {
    std::lock_guard lock(sinkMutex());
    sink = currentSink();
  }
  // Called outside the lock, so a sink may itself log or swap the sink.
  if (sink) {
    sink(level, message);
  } else {
    writeToStderr(level, message);
  }
}

void info(std::string_view message) {
  write(Level::Info, message);
}
void warn(std::string_view message) {
  write(Level::Warning, message);
}
void error(std::string_view message) {
  write(Level::Error, message);
}

Sink setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  return std::exchange(currentSink(), std::move(sink));
}

}  // namespace platform::log

#pragma once

#include <functional>
#include <string>
#include <string_view>

// One line per message on stderr, "coravelle: warning: ...". Tests swap the sink to capture the
// lines. The log is a plain sink: callers decide what goes into a message, and nothing secret
// (keys, tokens, identifiers from the settings) belongs in one.
namespace platform::log {

enum class Level { Info, Warning, Error };

// Receives each message without a prefix or a line end.
using Sink = std::function<void(Level, std::string_view)>;

void info(std::string_view message);
void warn(std::string_view message);
void error(std::string_view message);
void write(Level level, std::string_view message);

// Replaces the sink and returns the one before it. An empty sink restores the stderr sink.
// Safe to call from any thread; a message is handed to the sink that was set when it was written.
Sink setSink(Sink sink);

// "info", "warning" or "error".
std::string_view levelName(Level level);

// The line the stderr sink writes for a message, with its line end.
std::string formatLine(Level level, std::string_view message);

}  // namespace platform::log

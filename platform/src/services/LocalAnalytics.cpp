/*
 * Appends analytics events to a local file, one JSON object per line. Events logged while stopped
 * wait in a queue, which the next start() writes out in order. Before each line the file's size is
 * checked against a limit, and a full file is moved aside.
 */
#include "platform/services/LocalAnalytics.hpp"

#include <fstream>
#include <utility>

#include "platform/log/Log.hpp"
#include "platform/value/Value.hpp"

namespace platform {

LocalAnalytics::LocalAnalytics(const Clock& clock, const std::filesystem::path& dataDir, Memory memory)
    : clock_(clock), file_(dataDir / kFileName), keepEvents_(memory == Memory::Keep) {}

void LocalAnalytics::start(const std::string& key) {
  if (key.empty()) {
    log::warn("analytics: a start without a key was ignored; events stay queued");
    return;
  }
  // A start while already running still replaces the key and is counted, but has no queue to
  // write.
  key_ = key;
  ++startCount_;
  if (started_) return;
  started_ = true;
  std::vector<AnalyticsEvent> queued = std::move(queued_);
  queued_.clear();
  for (const AnalyticsEvent& event : queued) write(event);
}

void LocalAnalytics::stop() {
  if (!started_) return;
  started_ = false;
  ++stopCount_;
}

void LocalAnalytics::logEvent(const std::string& name, const AnalyticsParameters& parameters) {
  // The time is taken now, so a queued event keeps the moment it was logged, not the moment it is
  // written.
  AnalyticsEvent event{clock_.nowMs(), name, parameters};
  if (started_)
    write(event);
  else
    queued_.push_back(std::move(event));
}

std::vector<std::string> LocalAnalytics::eventNames() const {
  std::vector<std::string> names;
  for (const AnalyticsEvent& event : events_) names.push_back(event.name);
  return names;
}

std::string LocalAnalytics::jsonLine(const AnalyticsEvent& event) {
  Value parameters = Value::object();
  for (const auto& [key, value] : event.parameters) parameters.set(key, value);
  return Value::objectOf({{"time", event.timeMs}, {"name", event.name}, {"parameters", parameters}}).toJson();
}

void LocalAnalytics::rotateIfFull(std::uintmax_t nextLine) {
  std::error_code error;
  // The size is read from disk once and then tracked by write(). A file that cannot be measured,
  // such as one not yet created, counts as empty.
  if (!sizeKnown_) {
    const auto size = std::filesystem::file_size(file_, error);
    fileBytes_ = error ? 0 : size;
    sizeKnown_ = true;
  }
  // Were the limit 1000, a file of 950 bytes would still take a 50-byte line but be moved before a
  // 60-byte one. An empty file is never moved, so a single line over the limit is still written.
  if (fileBytes_ == 0 || fileBytes_ + nextLine <= kMaxFileBytes) return;
  std::filesystem::path older = file_;
  older += ".1";
  std::filesystem::rename(file_, older, error);
  if (error) {
    // write() shares this flag, so only the first failure of either sort is logged.
    if (!writeFailed_) {
      writeFailed_ = true;
      log::warn("analytics: cannot move a full " + file_.filename().string() + " aside");
    }
    return;  // the file goes on growing rather than losing events
  }
  fileBytes_ = 0;
}

void LocalAnalytics::write(const AnalyticsEvent& event) {
  if (keepEvents_) events_.push_back(event);
  if (eventLogging_) log::info("analytics: event \"" + event.name + "\"");
  const std::string line = jsonLine(event) + '\n';
  rotateIfFull(line.size());
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << line;
  out.flush();
  if (out) fileBytes_ += line.size();
  if (!out && !writeFailed_) {
    writeFailed_ = true;
    log::warn("analytics: cannot write " + file_.string() + "; events are kept in memory only");
  }
}

}  // namespace platform

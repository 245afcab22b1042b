#include "platform/services/LocalAnalytics.hpp"

#include <fstream>
#include <utility>

#include "platform/log/Log.hpp"
#include "platform/value/Value.hpp"

namespace platform {

LocalAnalytics::LocalAnalytics(const Clock& clock, const std::filesystem::path& dataDir)
    : clock_(clock), file_(dataDir / kFileName) {}

void LocalAnalytics::start(const std::string& key) {
  if (key.empty()) {
    log::warn("analytics: a start without a key was ignored; events stay queued");
    return;
  }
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

void LocalAnalytics::write(const AnalyticsEvent& event) {
  events_.push_back(event);
  if (eventLogging_) log::info("analytics: event \"" + event.name + "\"");
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  out << jsonLine(event) << '\n';
  out.flush();
  if (!out && !writeFailed_) {
    writeFailed_ = true;
    log::warn("analytics: cannot write " + file_.string() + "; events are kept in memory only");
  }
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/AnalyticsService.hpp"
#include "platform/time/Clock.hpp"

namespace platform {

struct AnalyticsEvent {
  double timeMs = 0;  // the game clock when the event was logged
  std::string name;
  AnalyticsParameters parameters;
};

// Our own analytics: events go to `<dataDir>/analytics.jsonl`, one JSON object a line
// ({"time": ms, "name": ..., "parameters": {...}}), and, when it is asked to keep them, to an
// in-memory log for tests (a game keeps none: it would grow for as long as the game runs).
//
// - The file is bounded: once it holds kMaxFileBytes, it becomes `analytics.jsonl.1` (replacing
//   an older one) and a new file starts, so the events of a long life take at most twice that.
// - Events logged while no session runs (before the first start, after a stop) are queued, as
//   an analytics library keeps them for the next session: the next start writes them, with the
//   time they were logged, before any new event.
// - start() with an empty key starts nothing (one warning). A start while running goes on with
//   the same session.
// - The event-logging switch (off at first) only decides whether each written event is also
//   echoed as an info line in the runtime's log; events are recorded either way.
// - The key is kept in memory only: it is never written to the file or to the log.
// - A file that cannot be written is reported once in the log; the in-memory log goes on.
class LocalAnalytics final : public AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

  enum class Memory { Keep, Forget };
  LocalAnalytics(const Clock& clock, const std::filesystem::path& dataDir, Memory memory = Memory::Forget);

  void start(const std::string& key) override;
  void stop() override;
  void setEventLogging(bool on) override { eventLogging_ = on; }
  using AnalyticsService::logEvent;
  void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;

  bool started() const { return started_; }
  bool eventLogging() const { return eventLogging_; }
  const std::filesystem::path& file() const { return file_; }

  // For tests: events written (in order; only with Memory::Keep), events queued while stopped,
  // and the sessions.
  const std::vector<AnalyticsEvent>& events() const { return events_; }
  const std::vector<AnalyticsEvent>& queuedEvents() const { return queued_; }
  std::vector<std::string> eventNames() const;
  void clearEvents() { events_.clear(); }
  int startCount() const { return startCount_; }
  int stopCount() const { return stopCount_; }
  // Whether the last start was given this key (the key itself is not handed out).
  bool lastStartedWith(std::string_view key) const { return startCount_ > 0 && key == key_; }

  // The line written for an event, without its line end.
  static std::string jsonLine(const AnalyticsEvent& event);

 private:
  void write(const AnalyticsEvent& event);
  void rotateIfFull(std::uintmax_t nextLine);

  const Clock& clock_;
  std::filesystem::path file_;
  bool keepEvents_;
  std::uintmax_t fileBytes_ = 0;
  bool sizeKnown_ = false;
  std::string key_;
  bool started_ = false;
  bool eventLogging_ = false;
  bool writeFailed_ = false;
  int startCount_ = 0;
  int stopCount_ = 0;
  std::vector<AnalyticsEvent> events_;
  std::vector<AnalyticsEvent> queued_;
};

}  // namespace platform

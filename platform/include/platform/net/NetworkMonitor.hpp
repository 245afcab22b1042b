#pragma once

#include <functional>
#include <string>

#include "platform/net/WebClient.hpp"
#include "platform/time/Scheduler.hpp"

namespace platform {

// Watches whether one address answers. start() probes at once and then every poll interval
// (a HEAD request through the WebClient; a probe still running when the next is due is left to
// finish). The address counts as reachable when an HTTP answer with a status below 500 arrived;
// no answer, a time-out or a status of 500 and above count as unreachable.
//
// The status notice comes with the first result after start() and then at every change.
// The client and the scheduler must outlive the monitor.
class NetworkMonitor {
 public:
  NetworkMonitor(WebClient& client, Scheduler& scheduler, std::string probeUrl,
                 double pollIntervalMs = 30'000);
  ~NetworkMonitor();
  NetworkMonitor(const NetworkMonitor&) = delete;
  NetworkMonitor& operator=(const NetworkMonitor&) = delete;

  void setOnStatus(std::function<void(bool reachable)> onStatus) { onStatus_ = std::move(onStatus); }

  void start();
  // Cancels the timer and a running probe; no notice follows.
  void stop();

  bool running() const { return timer_ != 0; }
  // The last result; false before the first.
  bool available() const { return available_; }
  bool hasResult() const { return reported_; }
  const std::string& probeUrl() const { return probeUrl_; }

 private:
  void probe();
  void report(bool reachable);

  WebClient& client_;
  Scheduler& scheduler_;
  std::string probeUrl_;
  double pollIntervalMs_;
  TaskId timer_ = 0;
  RequestId request_ = 0;
  bool available_ = false;
  bool reported_ = false;
  std::function<void(bool)> onStatus_;
};

}  // namespace platform

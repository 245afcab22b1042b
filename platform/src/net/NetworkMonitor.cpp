/*
 * Probes one address with HEAD requests, once at start() and again from a timer, and passes
 * reachability on only when it differs from the last report. An unanswered probe blocks the next,
 * and stop() withdraws both timer and request because their callbacks hold `this`.
 */
#include "platform/net/NetworkMonitor.hpp"

#include <memory>

namespace platform {

NetworkMonitor::NetworkMonitor(WebClient& client, Scheduler& scheduler, std::string probeUrl,
                               double pollIntervalMs)
    : client_(client),
      scheduler_(scheduler),
      probeUrl_(std::move(probeUrl)),
      pollIntervalMs_(pollIntervalMs) {}

NetworkMonitor::~NetworkMonitor() {
  stop();
}

void NetworkMonitor::start() {
  if (running()) return;
  // Makes the first result after a start count as a change, even if it equals the old one.
  reported_ = false;
  timer_ = scheduler_.addTimer(pollIntervalMs_, 0, [this](int) { probe(); });
  probe();
}

void NetworkMonitor::stop() {
  if (timer_) scheduler_.cancel(timer_);
  timer_ = 0;
  if (request_) client_.cancel(request_);
  request_ = 0;
}

void NetworkMonitor::probe() {
  if (request_) return;  // the last probe is still out
  WebCallbacks callbacks;
  auto reachable = std::make_shared<bool>(false);
  // Arrives before the closing notice: 404 gives true, 503 false, and no answer leaves false.
  callbacks.onStatus = [reachable](int status) { *reachable = status < 500; };
  callbacks.onComplete = [this, reachable](const std::string&) {
    request_ = 0;
    report(*reachable);
  };
  callbacks.onError = [this, reachable](const std::string&) {
    request_ = 0;
    report(*reachable);  // a 4xx answer is still an answer
  };
  request_ = client_.head(probeUrl_, std::move(callbacks));
}

void NetworkMonitor::report(bool reachable) {
  const bool changed = !reported_ || reachable != available_;
  available_ = reachable;
  reported_ = true;
  if (changed && onStatus_) onStatus_(reachable);
}

}  // namespace platform

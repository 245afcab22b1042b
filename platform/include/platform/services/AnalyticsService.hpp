#pragma once

#include <map>
#include <string>

namespace platform {

// Text parameters of one analytics event.
using AnalyticsParameters = std::map<std::string, std::string>;

// The analytics service as the game uses it: a session started with the product's key and
// stopped, a switch for the service's own logging, and named events with optional parameters.
// Nothing is answered back.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void start(const std::string& key) = 0;
  virtual void stop() = 0;
  virtual void setEventLogging(bool on) = 0;
  virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  void logEvent(const std::string& name) { logEvent(name, {}); }
};

}  // namespace platform

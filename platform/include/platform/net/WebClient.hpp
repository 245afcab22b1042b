#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/UrlEncoding.hpp"

namespace platform {

using RequestId = std::uint64_t;  // 0 is never a request

// What a request tells its caller, always from WebClient::pump() on the event thread:
// - onStatus(code) first, whenever an HTTP answer's status line arrived (after redirects);
// - then exactly one of onComplete(body) (status below 400, the whole answer in hand) or
//   onError(message) (no answer, a time-out, an answer over the size cap, a refused address or
//   redirect, or a status of 400 and above: then the message is "HTTP <code>").
struct WebCallbacks {
  std::function<void(int status)> onStatus;
  std::function<void(const std::string& body)> onComplete;
  std::function<void(const std::string& message)> onError;
};

struct WebLimits {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;
  std::size_t maxAnswerBytes = 1024 * 1024;
  long maxRedirects = 5;
};

// Web requests over libcurl's multi interface, driven by pump() from the event loop; no threads.
// Only http and https addresses are fetched, also along redirects (at most maxRedirects).
// Callbacks never run inside the call that made or cancelled a request.
class WebClient {
 public:
  explicit WebClient(WebLimits limits = {});
  ~WebClient();  // drops every running request without notices
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // GET `url` with `query` appended (see appendQuery).
  RequestId get(const std::string& url, const QueryFields& query, WebCallbacks callbacks);
  // POST `fields` as an application/x-www-form-urlencoded body.
  RequestId post(const std::string& url, const QueryFields& fields, WebCallbacks callbacks);
  // HEAD: status only; onComplete gets an empty body.
  RequestId head(const std::string& url, WebCallbacks callbacks);

  // After this no callback of the request runs, also when called from another request's callback
  // within the same pump().
  void cancel(RequestId id);

  // Moves the transfers on and delivers the notices of the finished ones.
  void pump();
  // True while a request runs or waits for its notices: the loop should wake again soon
  // (every 10-20 ms is plenty) and call pump().
  bool active() const;

  const WebLimits& limits() const;

 private:
  struct Impl;
  RequestId start(const std::string& method, const std::string& url, std::string body,
                  WebCallbacks callbacks);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform

#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A request as the server saw it.
struct RecordedRequest {
  std::string method;                               // "GET", "POST", "HEAD", ...
  std::string path;                                 // decoded path, without the query
  std::string query;                                // raw query text after "?", as sent
  std::string body;                                 // raw body bytes
  std::multimap<std::string, std::string> headers;  // names in lower case

  std::string header(const std::string& lowerCaseName) const;
};

// What the server sends back: HttpAnswer(200, "body", "application/json"), optionally with
// .withHeader(...), .withDelay(...) or .inChunks(); HttpAnswer::redirect("/elsewhere").
struct HttpAnswer {
  HttpAnswer() = default;
  HttpAnswer(int status, std::string body = {}, std::string contentType = "text/plain")
      : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
  static HttpAnswer redirect(std::string location, int status = 302) {
    return HttpAnswer(status).withHeader("Location", std::move(location));
  }

  HttpAnswer withHeader(std::string name, std::string value) const {
    HttpAnswer copy = *this;
    copy.headers.emplace_back(std::move(name), std::move(value));
    return copy;
  }
  // Waits this long before answering (cut short when the server stops).
  HttpAnswer withDelay(std::chrono::milliseconds wait) const {
    HttpAnswer copy = *this;
    copy.delay = wait;
    return copy;
  }
  // Sends the body in chunks without a Content-Length.
  HttpAnswer inChunks() const {
    HttpAnswer copy = *this;
    copy.chunked = true;
    return copy;
  }

  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds delay{0};
  bool chunked = false;
};

// A web server on 127.0.0.1 for tests: an ephemeral port, a canned answer or a handler per
// path (any method), 404 for other paths, and a record of every request. It runs on threads of
// its own; every member is safe to call from the test's thread while it runs.
class LocalHttpServer {
 public:
  using Handler = std::function<HttpAnswer(const RecordedRequest&)>;

  LocalHttpServer();
  ~LocalHttpServer();  // stops
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Starts listening and returns the port; throws std::runtime_error when it can't.
  int start();
  void stop();
  int port() const;
  // "http://127.0.0.1:<port>" + pathAndQuery.
  std::string url(const std::string& pathAndQuery = "/") const;

  void answer(const std::string& path, HttpAnswer answer);
  void handle(const std::string& path, Handler handler);

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requestsTo(const std::string& path) const;
  void clearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace testsupport

/*
 * Answers HTTP requests on a loopback port from a table of handlers keyed by path, and records
 * each request before its handler runs. The library's threads run serve while the test's thread
 * adds handlers and reads the record, so one mutex guards the table, the record and the stopped
 * flag. Starting binds the port first and then listens on a separate thread; stopping wakes
 * delayed answers before it joins that thread.
 */
#include "LocalHttpServer.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

// The name must be given in lower case, as serve stores it. A missing header and an empty one both
// give an empty string.
std::string RecordedRequest::header(const std::string& lowerCaseName) const {
  auto found = headers.find(lowerCaseName);
  return found == headers.end() ? std::string() : found->second;
}

struct LocalHttpServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;

  mutable std::mutex mutex;
  std::condition_variable stopping;
  bool stopped = false;
  std::map<std::string, Handler> handlers;
  std::vector<RecordedRequest> recorded;

  void serve(const httplib::Request& request, httplib::Response& response) {
    RecordedRequest seen;
    seen.method = request.method;
    seen.path = request.path;
    // The target is still undecoded, so the query keeps its escapes: "/a?x=%20" gives "x=%20".
    const auto mark = request.target.find('?');
    if (mark != std::string::npos) seen.query = request.target.substr(mark + 1);
    seen.body = request.body;
    for (const auto& [name, value] : request.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      seen.headers.emplace(lower, value);
    }

    // The handler is copied under the lock but runs without it, so it may itself call requests()
    // or handle() without a deadlock.
    Handler handler;
    {
      std::lock_guard lock(mutex);
      recorded.push_back(seen);
      auto found = handlers.find(seen.path);
      if (found != handlers.end()) handler = found->second;
    }
    HttpAnswer answer = handler ? handler(seen) : HttpAnswer(404, "not found");
    if (answer.delay.count() > 0) {
      std::unique_lock lock(mutex);
      // Waiting releases the mutex, so other requests go on. The predicate also catches a stop
      // that came before the wait began.
      stopping.wait_for(lock, answer.delay, [this] { return stopped; });
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (!answer.chunked) {
      response.set_content(answer.body, answer.contentType);
      return;
    }
    // The provider is called repeatedly with the number of bytes sent so far. A body of 40,000
    // bytes goes out as 16,384, 16,384 and 7,232, and a fourth call ends it; an empty body ends on
    // the first call.
    response.set_chunked_content_provider(
        answer.contentType, [body = std::move(answer.body)](std::size_t offset, httplib::DataSink& sink) {
          if (offset < body.size()) {
            sink.write(body.data() + offset, std::min<std::size_t>(16 * 1024, body.size() - offset));
          } else {
            sink.done();
          }
          return true;
        });
  }
};

LocalHttpServer::LocalHttpServer() : impl_(std::make_unique<Impl>()) {
  auto serve = [impl = impl_.get()](const httplib::Request& request, httplib::Response& response) {
    impl->serve(request, response);
  };
  // The library sends HEAD requests through the Get routes too.
  impl_->server.Get(".*", serve);
  impl_->server.Post(".*", serve);
  impl_->server.Put(".*", serve);
  impl_->server.Delete(".*", serve);
  impl_->server.Options(".*", serve);
}

LocalHttpServer::~LocalHttpServer() {
  stop();
}

int LocalHttpServer::start() {
  if (impl_->thread.joinable()) return impl_->port;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = false;
  }
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) throw std::runtime_error("the local web server cannot bind a port");
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // Listening begins on the new thread, so this waits for it, for at most about 400 x 5 ms = 2
  // seconds.
  for (int i = 0; i < 400 && !impl_->server.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return impl_->port;
}

void LocalHttpServer::stop() {
  if (!impl_->thread.joinable()) return;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopped = true;
  }
  // Wakes the delayed answers first: listening ends only when the worker threads finish, so join
  // would otherwise sit out their delays.
  impl_->stopping.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

int LocalHttpServer::port() const {
  return impl_->port;
}

std::string LocalHttpServer::url(const std::string& pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + pathAndQuery;
}

void LocalHttpServer::answer(const std::string& path, HttpAnswer answer) {
  handle(path, [answer = std::move(answer)](const RecordedRequest&) { return answer; });
}

void LocalHttpServer::handle(const std::string& path, Handler handler) {
  std::lock_guard lock(impl_->mutex);
  impl_->handlers[path] = std::move(handler);
}

std::vector<RecordedRequest> LocalHttpServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recorded;
}

std::vector<RecordedRequest> LocalHttpServer::requestsTo(const std::string& path) const {
  std::lock_guard lock(impl_->mutex);
  std::vector<RecordedRequest> matching;
  for (const auto& request : impl_->recorded) {
    if (request.path == path) matching.push_back(request);
  }
  return matching;
}

void LocalHttpServer::clearRequests() {
  std::lock_guard lock(impl_->mutex);
  impl_->recorded.clear();
}

}  // namespace testsupport

/*
 * Runs HTTP requests on curl's multi interface without blocking the caller. start() only records a
 * request or hands it to curl; pump() loads the library when first needed, moves the transfers
 * along and gives the notices, so callbacks run only inside pump(). A request sits in `running`
 * until it has ended, then its id moves to `delivering` while its notices are due. A null `easy`
 * on a request that isn't waiting marks it as over, whether it finished or was refused. The caller
 * has to keep calling pump() for anything to happen.
 */
#include "platform/net/WebClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "CurlLibrary.hpp"

namespace platform {

namespace {

// curl's global set-up is process-wide, so several clients share this one call. It goes to the
// loaded library and so must follow loadCurlLibrary().
void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isWebAddress(const std::string& url) {
  std::string scheme;
  for (const char ch : url) {
    if (ch == ':') break;
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  // Without a colon `scheme` is the whole text, and the compare then meets an empty rest and
  // fails.
  return (scheme == "http" || scheme == "https") && url.compare(scheme.size(), 3, "://") == 0;
}

// The address without its query, for messages (queries may carry identifiers).
std::string shortAddress(const std::string& url) {
  return url.substr(0, url.find_first_of("?#"));
}

}  // namespace

struct WebClient::Impl {
  // Must stay at one address while `easy` is set: curl holds pointers to the request, its error
  // buffer and its POST body. That is why the map owns it through a unique_ptr.
  struct Request {
    RequestId id = 0;
    std::string url;
    std::string method;
    bool waiting = false;  // for the web library, loaded at the next pump()
    CURL* easy = nullptr;
    WebCallbacks callbacks;
    std::string postBody;
    std::string answer;
    std::size_t cap = 0;
    bool oversize = false;
    long status = 0;
    std::string failure;  // set when the request failed or finished with an error
    char errorBuffer[CURL_ERROR_SIZE] = {};
  };

  // Called by curl for each piece of the body. With a cap of 1000 and 900 bytes held, a piece of
  // 200 is refused whole.
  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const std::size_t bytes = size * count;
    if (request->answer.size() + bytes > request->cap) {
      request->oversize = true;
      return 0;  // aborts the transfer
    }
    request->answer.append(data, bytes);
    return bytes;
  }

  // Can be called again without harm, as the null handle ends it early. The handle has to leave
  // the multi handle before it is cleaned up.
  void release(Request& request) {
    if (!request.easy) return;
    curl_multi_remove_handle(multi, request.easy);
    curl_easy_cleanup(request.easy);
    request.easy = nullptr;
  }

  void finish(Request& request, CURLcode code) {
    // Read before release(), which destroys the handle holding it. It stays 0 when no response
    // arrived.
    curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &request.status);
    const std::string where = shortAddress(request.url);
    // Tested first, because the abort in onData() reaches here as a write error and would
    // otherwise be reported as a general failure.
    if (request.oversize || code == CURLE_FILESIZE_EXCEEDED) {
      request.failure =
          "answer from " + where + " is larger than " + std::to_string(limits.maxAnswerBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      request.failure = "request to " + where + " timed out";
    } else if (code != CURLE_OK) {
      request.failure =
          "request to " + where + " failed: " +
          (request.errorBuffer[0] ? std::string(request.errorBuffer) : curl_easy_strerror(code));
    } else if (request.status >= 400) {
      request.failure = "HTTP " + std::to_string(request.status);
    }
    release(request);
  }

  // Starts a request with the library loaded.
  void begin(Request& request) {
    // Each failure in here leaves `easy` null with `failure` set, and the next sweep in pump()
    // delivers it as an error.
    if (!(request.easy = curl_easy_init())) {
      request.failure = "cannot start a web request";
      return;
    }
    CURL* easy = request.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Lets curl refuse by the announced length; onData() still counts, since an answer may not
    // announce one.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Coravelle/1.0");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    // Lets pump() get from a finished handle back to its request.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    if (request.method == "POST") {
      // curl doesn't copy this text, so `postBody` must stay unchanged until the transfer ends.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.postBody.c_str());
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postBody.size()));
    } else if (request.method == "HEAD") {
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      curl_easy_cleanup(easy);
      request.easy = nullptr;
      request.failure = "cannot start a web request";
    }
  }

  // Loads the web library and starts the transfers' handle on the first request.
  bool ready(std::string& error) {
    // A set `multi` also tells that the library is loaded. After a failure it stays null, so the
    // next waiting request tries again.
    if (multi) return true;
    if (!loadCurlLibrary(error)) return false;
    initCurlOnce();
    multi = curl_multi_init();
    if (!multi) error = "cannot start web requests";
    return multi != nullptr;
  }

  WebLimits limits;
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::map<RequestId, std::unique_ptr<Request>> running;  // in curl, or refused and waiting for pump()
  std::set<RequestId> delivering;                         // taken out by pump(), notices not yet all run
};

WebClient::WebClient(WebLimits limits) : impl_(std::make_unique<Impl>()) {
  impl_->limits = limits;
}

WebClient::~WebClient() {
  // Transfers still under way end without any notice. The easy handles go before the multi handle
  // they belong to.
  for (auto& [id, request] : impl_->running) impl_->release(*request);
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

const WebLimits& WebClient::limits() const {
  return impl_->limits;
}

RequestId WebClient::get(const std::string& url, const QueryFields& query, WebCallbacks callbacks) {
  return start("GET", appendQuery(url, query), {}, std::move(callbacks));
}

RequestId WebClient::post(const std::string& url, const QueryFields& fields, WebCallbacks callbacks) {
  return start("POST", url, encodeFields(fields), std::move(callbacks));
}

RequestId WebClient::head(const std::string& url, WebCallbacks callbacks) {
  return start("HEAD", url, {}, std::move(callbacks));
}

RequestId WebClient::start(const std::string& method, const std::string& url, std::string body,
                           WebCallbacks callbacks) {
  auto request = std::make_unique<Impl::Request>();
  // Ids start at 1, which leaves 0 free for callers to mean no request.
  request->id = impl_->nextId++;
  request->url = url;
  request->callbacks = std::move(callbacks);
  request->postBody = std::move(body);
  request->cap = impl_->limits.maxAnswerBytes;
  const RequestId id = request->id;

  // A refused request still reports from pump(), never from here; the web library is loaded
  // there too, on the first request, so a start-up that asks for one does not wait for it.
  request->method = method;
  if (!isWebAddress(url)) {
    request->failure = "only http and https addresses are fetched: " + shortAddress(url);
  } else if (!impl_->multi) {
    request->waiting = true;
  } else {
    impl_->begin(*request);
  }
  impl_->running.emplace(id, std::move(request));
  return id;
}

void WebClient::cancel(RequestId id) {
  // Covers both stages: a request whose notices are due loses them here, one still in `running` is
  // dropped below. An unknown or finished id changes nothing.
  impl_->delivering.erase(id);
  auto found = impl_->running.find(id);
  if (found == impl_->running.end()) return;
  impl_->release(*found->second);
  impl_->running.erase(found);
}

void WebClient::pump() {
  for (auto& [id, request] : impl_->running) {
    if (!request->waiting) continue;
    // Cleared whatever the outcome, so a failed load ends the request in this pump instead of
    // keeping it waiting.
    request->waiting = false;
    std::string unready;
    if (impl_->ready(unready))
      impl_->begin(*request);
    else
      request->failure = unready;
  }
  int stillRunning = 0;
  if (impl_->multi) curl_multi_perform(impl_->multi, &stillRunning);

  std::vector<std::unique_ptr<Impl::Request>> done;
  int queued = 0;
  while (CURLMsg* message = impl_->multi ? curl_multi_info_read(impl_->multi, &queued) : nullptr) {
    if (message->msg != CURLMSG_DONE) continue;
    Impl::Request* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    // The result is passed by value because finish() removes the handle, after which curl's
    // message is no longer valid.
    impl_->finish(*request, message->data.result);
  }
  // Ended requests are moved out before any callback runs, so callbacks can start or cancel
  // requests without disturbing this loop.
  for (auto it = impl_->running.begin(); it != impl_->running.end();) {
    if (it->second->easy) {
      ++it;
      continue;
    }
    impl_->delivering.insert(it->first);
    done.push_back(std::move(it->second));
    it = impl_->running.erase(it);
  }

  // Any notice may cancel a request, this one or another that finished in the same pump.
  const auto live = [this](RequestId id) { return impl_->delivering.count(id) != 0; };
  for (auto& request : done) {
    const RequestId id = request->id;
    if (!live(id)) continue;
    // Moved to a local, so the function being run outlives a cancel() made from inside it.
    WebCallbacks callbacks = std::move(request->callbacks);
    // Comes after the transfer has ended, not when the headers arrive. A 404 gives onStatus(404),
    // then onError("HTTP 404").
    if (request->status > 0 && callbacks.onStatus) {
      callbacks.onStatus(static_cast<int>(request->status));
      if (!live(id)) continue;
    }
    // From here a cancel() of this id has no effect; its last notice is already being given.
    impl_->delivering.erase(id);
    if (!request->failure.empty()) {
      if (callbacks.onError) callbacks.onError(request->failure);
    } else if (callbacks.onComplete) {
      callbacks.onComplete(request->answer);
    }
  }
}

bool WebClient::active() const {
  // A refused request counts until pump() takes it out; requests whose notices are being given no
  // longer do.
  return !impl_->running.empty();
}

}  // namespace platform

/*
 * Fetches one picture at a time through the web client, decodes the body and reports either the
 * image or an error; a new load() first cancels the one still out.
 */
#include "platform/net/PictureLoader.hpp"

#include "platform/net/PictureDecoder.hpp"

namespace platform {

PictureLoader::PictureLoader(WebClient& client) : client_(client) {}

PictureLoader::~PictureLoader() {
  cancel();
}

void PictureLoader::cancel() {
  if (request_) client_.cancel(request_);
  request_ = 0;
}

void PictureLoader::load(const std::string& url) {
  cancel();
  url_ = url;
  error_.clear();
  WebCallbacks callbacks;
  callbacks.onComplete = [this](const std::string& body) {
    // Cleared before any handler runs, so a handler that calls load() doesn't cancel a finished
    // request.
    request_ = 0;
    PictureDecode decoded = decodePicture(reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
    if (!decoded) return fail(decoded.error);
    // Replaced only on success; a failed load keeps the previous picture.
    picture_ = std::move(decoded.image);
    if (onComplete_) onComplete_(picture_);
  };
  callbacks.onError = [this](const std::string& message) {
    request_ = 0;
    fail(message);
  };
  request_ = client_.get(url, {}, std::move(callbacks));
}

void PictureLoader::fail(const std::string& message) {
  error_ = message;
  if (onError_) onError_(message);
}

}  // namespace platform

#pragma once

#include <functional>
#include <string>

#include "platform/display/PixelImage.hpp"
#include "platform/net/WebClient.hpp"

namespace platform {

// Loads a picture from an address into pixels. Notices come from the WebClient's pump().
// The client must outlive the loader.
class PictureLoader {
 public:
  explicit PictureLoader(WebClient& client);
  ~PictureLoader();  // cancels a running load
  PictureLoader(const PictureLoader&) = delete;
  PictureLoader& operator=(const PictureLoader&) = delete;

  // Starts loading; a load already running is cancelled and the last picture is kept until
  // the new one arrives.
  void load(const std::string& url);
  void cancel();

  void setOnComplete(std::function<void(const PixelImage&)> onComplete) {
    onComplete_ = std::move(onComplete);
  }
  void setOnError(std::function<void(const std::string&)> onError) { onError_ = std::move(onError); }

  bool loading() const { return request_ != 0; }
  bool hasPicture() const { return !picture_.empty(); }
  const PixelImage& picture() const { return picture_; }
  const std::string& url() const { return url_; }
  const std::string& lastError() const { return error_; }

 private:
  void fail(const std::string& message);

  WebClient& client_;
  RequestId request_ = 0;
  std::string url_;
  PixelImage picture_;
  std::string error_;
  std::function<void(const PixelImage&)> onComplete_;
  std::function<void(const std::string&)> onError_;
};

}  // namespace platform

#pragma once

#include <functional>
#include <string>

namespace platform {

// A banner size in density-independent units (dp).
struct BannerSize {
  int widthDp = 0;
  int heightDp = 0;
  // The advert networks' standard banner.
  static constexpr BannerSize standard() { return {320, 50}; }
  friend bool operator==(const BannerSize&, const BannerSize&) = default;
};

// One banner advert placed over the game, in device pixels. Notices arrive later on the event
// thread; setting a handler replaces the one before.
class BannerView {
 public:
  using Notice = std::function<void()>;
  using FailNotice = std::function<void(const std::string& reason)>;
  virtual ~BannerView() = default;

  // Asks for a creative: answered by loaded or load failed.
  virtual void load() = 0;
  // Puts the banner on the screen (it appears once a creative has loaded) or takes it off.
  virtual void show() = 0;
  virtual void remove() = 0;

  virtual double x() const = 0;
  virtual double y() const = 0;
  virtual double width() const = 0;
  virtual double height() const = 0;
  virtual void setX(double x) = 0;
  virtual void setY(double y) = 0;
  virtual void setWidth(double width) = 0;
  virtual void setHeight(double height) = 0;
  // The loaded creative's size; 0 before the first creative has loaded.
  virtual int creativeWidth() const = 0;
  virtual int creativeHeight() const = 0;

  virtual void onLoaded(Notice handler) = 0;
  virtual void onLoadFailed(FailNotice handler) = 0;
  virtual void onClicked(Notice handler) = 0;
};

}  // namespace platform

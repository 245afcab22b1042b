#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/PixelImage.hpp"

namespace platform {

// Rasterises art for a screen that is not shown yet on a thread of its own, so the event thread
// only uploads the finished pictures. The worker keeps its own documents; nothing it touches is
// shared with the event thread. Jobs wait until release() (the renderer calls it once a frame is
// on screen, so preparing never delays the first one).
class ArtPreparer {
 public:
  struct Job {
    std::string path;       // the art file
    std::string elementId;  // or empty: the whole file
    std::string artKey;     // ArtLayer::artKey()
    Matrix toScreen;        // as ArtPlan::make takes them
    Rect rect;
    int targetWidth = 0;
    int targetHeight = 0;
  };
  struct Done {
    std::string key;  // ArtPlan::key, the renderer's texture key
    PixelImage image;
    int originX = 0;  // where the picture sits in the whole art
    int originY = 0;
  };

  ArtPreparer() = default;
  ~ArtPreparer();
  ArtPreparer(const ArtPreparer&) = delete;
  ArtPreparer& operator=(const ArtPreparer&) = delete;

  void add(Job job);
  // Lets the worker start on the jobs added so far.
  void release();
  // Whether a released job for this art (ArtLayer::artKey()) is queued or being rasterised.
  bool pending(const std::string& artKey);
  // Waits until every released job is done.
  void finish();
  // The finished pictures, taken out.
  std::vector<Done> takeDone();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;  // the worker: a job or the end
  std::condition_variable idle_;  // finish(): the queue ran dry
  std::deque<Job> queue_;
  std::size_t held_ = 0;  // jobs at the queue's end not released yet
  bool working_ = false;
  std::string runningArt_;  // the artKey of the job being rasterised
  bool stop_ = false;
  std::vector<Done> done_;
  std::thread worker_;
};

}  // namespace platform

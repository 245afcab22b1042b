#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/display/Timeline.hpp"

namespace platform {

// A container with frames 1..totalFrames whose children per frame come from a Timeline.
//
// - Entering a frame adds the layers whose span includes it and removes those whose span
//   excludes it; a layer keeps one instance across its whole span. Layer instances are placed
//   in layer order below the children added by code. Keyframed transforms are applied on each
//   frame until code changes the instance's transform, after which the timeline leaves it alone.
// - The frame's script (addFrameScript) runs after the frame's children are in place, then a
//   stop frame stops the clip, then LAST_FRAME is sent when the playhead reached the last frame
//   while playing (it is sent before looping back).
// - A playing clip advances one frame per frame tick, only while it is on a stage, and loops to
//   frame 1 after the last frame unless setLooping(false) makes it stop there.
// - A clip without a timeline has one frame.
// - Errors throw std::out_of_range naming the clip: a frame out of 1..totalFrames, an unknown
//   label. The clip is left as it was.
class Clip : public Container {
 public:
  static constexpr const char* LAST_FRAME = "lastFrame";

  Clip() = default;
  explicit Clip(std::shared_ptr<const Timeline> timeline);

  // Replaces the timeline (drops the old one's instances) and builds frame 1, stopped unless the
  // timeline plays automatically. Frame scripts stay. Looping follows the timeline's; a button
  // timeline turns the children's taps off and button mode on (a plain one leaves both).
  void setTimeline(std::shared_ptr<const Timeline> timeline);
  const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

  int totalFrames() const { return timeline_ ? timeline_->totalFrames : 1; }
  int currentFrame() const { return currentFrame_; }
  // The label of the current frame or of the nearest labelled frame before it; empty if none.
  std::string currentLabel() const;
  bool hasLabel(std::string_view label) const;
  // The frame of a label; throws std::out_of_range for an unknown one.
  int frameOfLabel(std::string_view label) const;

  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label) { gotoAndStop(frameOfLabel(label)); }
  void gotoAndStop(const char* label) { gotoAndStop(std::string_view(label)); }
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label) { gotoAndPlay(frameOfLabel(label)); }
  void gotoAndPlay(const char* label) { gotoAndPlay(std::string_view(label)); }
  // A one-frame clip never plays.
  void play();
  void stop();
  // One frame on / back, and stop; at the last / first frame just stops.
  void nextFrame();
  void prevFrame();
  bool isPlaying() const { return playing_; }

  bool looping() const { return looping_; }
  void setLooping(bool loop) { looping_ = loop; }

  // Runs `fn` whenever the playhead enters `frame` (by playing or by a goto to another frame).
  // One script per frame; an empty function removes it. Frames must be >= 1; a script beyond the
  // last frame never runs (a screen class may add scripts before it gets its timeline).
  void addFrameScript(int frame, std::function<void()> fn);

 protected:
  bool needsFrames() const override;
  void advanceFrame() override;

 private:
  struct LayerState {
    std::shared_ptr<DisplayObject> object;
    FrameTransform applied;
    bool hasApplied = false;
  };

  std::string who() const;
  void checkFrame(int frame) const;
  void setPlaying(bool on);
  void enterFrame(int frame);
  void syncLayers();
  void placeLayer(std::size_t index, const std::shared_ptr<DisplayObject>& object);
  void applyKeyframes(const TimelineLayer& layer, LayerState& state);

  std::shared_ptr<const Timeline> timeline_;
  std::vector<LayerState> layers_;
  std::map<int, std::function<void()>> scripts_;
  int currentFrame_ = 1;
  bool playing_ = false;
  bool looping_ = true;
};

}  // namespace platform

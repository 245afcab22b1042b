#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/FrameTransform.hpp"

namespace platform {

class DisplayObject;

// A keyframe of a layer's transform. With tweenToNext the transform moves linearly to the next
// keyframe's over the frames in between; otherwise it holds until the next keyframe.
struct Keyframe {
  int frame = 1;
  FrameTransform transform;
  bool tweenToNext = false;
};

// One layer of a timeline: a single instance present on the frames firstFrame..lastFrame
// (inclusive). The same instance stays across the whole span; leaving the span drops it, and
// re-entering creates a new one.
struct TimelineLayer {
  std::string name;  // instance name given to the created object (may be empty)
  int firstFrame = 1;
  int lastFrame = 1;
  std::function<std::shared_ptr<DisplayObject>()> create;
  // Ascending frames. None: the created object keeps its own transform. Before the first
  // keyframe the first one holds, after the last one the last one holds.
  std::vector<Keyframe> keyframes;

  bool covers(int frame) const { return frame >= firstFrame && frame <= lastFrame; }
  std::optional<FrameTransform> transformAt(int frame) const;
};

}  // namespace platform

#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/TimelineLayer.hpp"

namespace platform {

// The description of a clip symbol's frames, shared (as shared_ptr<const Timeline>) by every
// instance of the symbol. Frames are numbered 1..totalFrames.
struct Timeline {
  std::string symbol;  // the symbol's class name, for messages
  int totalFrames = 1;
  std::vector<TimelineLayer> layers;               // draw order: first is at the bottom
  std::map<std::string, int, std::less<>> labels;  // label -> frame
  // Frames that stop a playing clip when the playhead enters them (a "stop" on that frame).
  std::set<int> stopFrames;
  // Whether an instance starts playing as soon as it is built (only with more than one frame).
  bool autoPlay = false;
  // Whether a playing instance goes back to frame 1 after the last frame (Clip::looping).
  bool loop = true;
  // A button: its instances take no taps on their children and are in button mode.
  bool button = false;

  // The frame of a label, or 0 when there is none.
  int frameOfLabel(std::string_view label) const;
  // The label of a frame or of the nearest labelled frame before it; empty when none.
  std::string labelAt(int frame) const;
  // Throws std::invalid_argument when a frame number, span or factory is unusable.
  void validate() const;
};

}  // namespace platform

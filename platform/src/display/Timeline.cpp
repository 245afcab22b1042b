/*
 * Samples keyframed display properties at a frame, finds frame labels and checks a timeline's
 * structure. transformAt picks the keyframe in force and blends it towards the next one through
 * lerp, while of and applyTo carry the same six values out of and into a display object. Frames
 * count from 1, and validate throws std::invalid_argument at the first rule it finds broken.
 */
#include "platform/display/Timeline.hpp"

#include <stdexcept>

#include "platform/display/DisplayObject.hpp"

namespace platform {

FrameTransform FrameTransform::lerp(const FrameTransform& a, const FrameTransform& b, double t) {
  // Rotation is mixed as a plain number like the rest: 350 to 10 at t 0.5 gives 180.
  auto mix = [t](double u, double v) { return u + (v - u) * t; };
  return {mix(a.x, b.x),
          mix(a.y, b.y),
          mix(a.scaleX, b.scaleX),
          mix(a.scaleY, b.scaleY),
          mix(a.rotation, b.rotation),
          mix(a.alpha, b.alpha)};
}

FrameTransform FrameTransform::of(const DisplayObject& o) {
  return {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()};
}

void FrameTransform::applyTo(DisplayObject& o) const {
  o.setPosition(x, y);
  o.setScaleX(scaleX);
  o.setScaleY(scaleY);
  o.setRotation(rotation);
  o.setAlpha(alpha);
}

std::optional<FrameTransform> TimelineLayer::transformAt(int frame) const {
  if (keyframes.empty()) return std::nullopt;
  // Ends on the last keyframe at or before the frame, or on the first one when the frame precedes
  // them all.
  std::size_t i = 0;
  while (i + 1 < keyframes.size() && keyframes[i + 1].frame <= frame) ++i;
  const Keyframe& k = keyframes[i];
  if (frame <= k.frame || !k.tweenToNext || i + 1 == keyframes.size()) return k.transform;
  const Keyframe& next = keyframes[i + 1];
  // The next keyframe lies after the frame here, so t is between 0 and 1: keyframes at 10 and 20
  // give 0.5 for frame 15.
  const double t = double(frame - k.frame) / double(next.frame - k.frame);
  return FrameTransform::lerp(k.transform, next.transform, t);
}

int Timeline::frameOfLabel(std::string_view label) const {
  auto it = labels.find(label);
  // 0 means not found; validate allows no label there.
  return it == labels.end() ? 0 : it->second;
}

std::string Timeline::labelAt(int frame) const {
  std::string best;
  int bestFrame = 0;
  // The strict comparison with bestFrame lets the first label met win when two share a frame. No
  // match gives an empty string.
  for (const auto& [label, f] : labels)
    if (f <= frame && f > bestFrame) {
      best = label;
      bestFrame = f;
    }
  return best;
}

void Timeline::validate() const {
  const std::string who = "timeline of '" + symbol + "': ";
  if (totalFrames < 1) throw std::invalid_argument(who + "needs at least one frame");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const TimelineLayer& l = layers[i];
    const std::string layer = who + "layer " + std::to_string(i) + " '" + l.name + "' ";
    if (l.firstFrame < 1 || l.lastFrame < l.firstFrame || l.lastFrame > totalFrames)
      throw std::invalid_argument(layer + "spans frames " + std::to_string(l.firstFrame) + ".." +
                                  std::to_string(l.lastFrame) + " of " + std::to_string(totalFrames));
    if (!l.create) throw std::invalid_argument(layer + "has no factory");
    // Equal frames are refused too; transformAt's forward scan needs ascending order.
    for (std::size_t k = 1; k < l.keyframes.size(); ++k)
      if (l.keyframes[k].frame <= l.keyframes[k - 1].frame)
        throw std::invalid_argument(layer + "has keyframes out of order");
  }
  for (const auto& [label, f] : labels)
    if (f < 1 || f > totalFrames)
      throw std::invalid_argument(who + "label '" + label + "' on frame " + std::to_string(f) + " of " +
                                  std::to_string(totalFrames));
}

}  // namespace platform

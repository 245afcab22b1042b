/*
 * Plays a timeline by creating, moving and removing child instances as the playhead moves.
 * Playhead moves end in enterFrame, which syncs the layers, runs the frame's script, applies stop
 * frames and then reports the last frame. layers_ runs parallel to the timeline's layers, one
 * state per layer. Listeners and scripts can move the playhead or swap the timeline in the middle
 * of this, so the steps after them check that the frame or timeline is still the one they began
 * with.
 */
#include "platform/display/Clip.hpp"

#include <stdexcept>

namespace platform {

Clip::Clip(std::shared_ptr<const Timeline> timeline) {
  setTimeline(std::move(timeline));
}

std::string Clip::who() const {
  std::string s = "clip '" + name() + "'";
  if (timeline_ && !timeline_->symbol.empty()) s += " (symbol '" + timeline_->symbol + "')";
  return s;
}

void Clip::setTimeline(std::shared_ptr<const Timeline> timeline) {
  // Comes before any change, so a throw here leaves the clip on its old timeline.
  if (timeline) timeline->validate();
  auto old = std::move(layers_);
  layers_.clear();
  // An instance that code has moved to another parent is no longer the clip's to remove.
  for (auto& state : old)
    if (state.object && state.object->parent() == this) removeChild(state.object.get());
  timeline_ = std::move(timeline);
  layers_.assign(timeline_ ? timeline_->layers.size() : 0, LayerState{});
  currentFrame_ = 0;  // so that frame 1 is entered
  playing_ = timeline_ && timeline_->autoPlay && totalFrames() > 1;
  looping_ = !timeline_ || timeline_->loop;
  if (timeline_ && timeline_->button) {
    setTapChildren(false);
    setButtonMode(true);
  }
  enterFrame(1);
  // playing_ was set directly above, not through setPlaying, so the stage has to be told here.
  frameNeedChanged();
}

std::string Clip::currentLabel() const {
  return timeline_ ? timeline_->labelAt(currentFrame_) : std::string();
}

bool Clip::hasLabel(std::string_view label) const {
  return timeline_ && timeline_->frameOfLabel(label) > 0;
}

int Clip::frameOfLabel(std::string_view label) const {
  const int frame = timeline_ ? timeline_->frameOfLabel(label) : 0;
  if (frame == 0) throw std::out_of_range(who() + " has no frame label '" + std::string(label) + "'");
  return frame;
}

void Clip::checkFrame(int frame) const {
  if (frame < 1 || frame > totalFrames())
    throw std::out_of_range(who() + " has no frame " + std::to_string(frame) + " (it has " +
                            std::to_string(totalFrames()) + ")");
}

void Clip::setPlaying(bool on) {
  on = on && totalFrames() > 1;
  if (playing_ == on) return;
  playing_ = on;
  frameNeedChanged();
}

void Clip::gotoAndStop(int frame) {
  checkFrame(frame);
  setPlaying(false);
  // Going to the current frame does not run its script again. The playing state is set before
  // entering, so a script on the target frame has the last word on it.
  if (frame != currentFrame_) enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
  checkFrame(frame);
  setPlaying(true);
  if (frame != currentFrame_) enterFrame(frame);
}

void Clip::play() {
  setPlaying(true);
}
void Clip::stop() {
  setPlaying(false);
}

void Clip::nextFrame() {
  if (currentFrame_ < totalFrames())
    gotoAndStop(currentFrame_ + 1);
  else
    stop();
}

void Clip::prevFrame() {
  if (currentFrame_ > 1)
    gotoAndStop(currentFrame_ - 1);
  else
    stop();
}

// There is no upper check, and scripts stay when the timeline is replaced, so a script may wait
// for a frame that a later timeline has. An empty function removes the entry.
void Clip::addFrameScript(int frame, std::function<void()> fn) {
  if (frame < 1) throw std::out_of_range(who() + ": no frame " + std::to_string(frame) + " for a script");
  if (fn)
    scripts_[frame] = std::move(fn);
  else
    scripts_.erase(frame);
}

bool Clip::needsFrames() const {
  return playing_ || DisplayObject::needsFrames();
}

void Clip::advanceFrame() {
  if (!playing_) return;
  // A non-looping clip was stopped on its last frame by enterFrame, so it wraps to 1 only if set
  // playing again there.
  enterFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void Clip::enterFrame(int frame) {
  currentFrame_ = frame;
  syncLayers();
  // A listener or script may have moved the playhead meanwhile; then that frame's work is done.
  if (currentFrame_ != frame) return;
  if (auto it = scripts_.find(frame); it != scripts_.end()) {
    // Called through a copy, because the script may replace or erase its own entry while it runs.
    auto script = it->second;
    script();
    if (currentFrame_ != frame) return;
  }
  // Read before the stop frame clears playing_, so a last frame that is also a stop frame still
  // sends LAST_FRAME. A script that stopped the clip suppresses it.
  const bool arrivedPlaying = playing_;
  if (timeline_ && timeline_->stopFrames.contains(frame)) setPlaying(false);
  if (arrivedPlaying && frame == totalFrames()) {
    if (!looping_) setPlaying(false);
    Event e(LAST_FRAME);
    dispatch(e);
  }
}

void Clip::syncLayers() {
  const auto timeline = timeline_;  // a listener may replace it while instances join the stage
  // No states to sync while setTimeline drops the old instances (a listener of theirs may move
  // the playhead): the new timeline's frame 1 is entered right after.
  if (!timeline || layers_.size() != timeline->layers.size()) return;
  for (std::size_t i = 0; i < timeline->layers.size(); ++i) {
    if (timeline_ != timeline) return;
    const TimelineLayer& layer = timeline->layers[i];
    LayerState& state = layers_[i];
    const bool inSpan = layer.covers(currentFrame_);
    if (inSpan && !state.object) {
      auto object = layer.create();
      // The layer stays empty, and creation is tried again at the next sync inside the span.
      if (!object) continue;
      if (!layer.name.empty()) object->setName(layer.name);
      // The state is filled before placeLayer, whose listeners may re-enter this method and would
      // otherwise create a second instance. Applying keyframes first lets the object join the
      // stage already in position.
      state = LayerState{};
      state.object = object;
      applyKeyframes(layer, state);
      placeLayer(i, object);
    } else if (!inSpan && state.object) {
      // Cleared before the removal for the same reason. Coming back into the span creates a new
      // instance.
      auto object = std::move(state.object);
      state = LayerState{};
      if (object->parent() == this) removeChild(object.get());
    } else if (inSpan) {
      applyKeyframes(layer, state);
    }
  }
}

void Clip::placeLayer(std::size_t index, const std::shared_ptr<DisplayObject>& object) {
  // Just above the nearest lower layer's instance, else just below the nearest higher one's,
  // else at the bottom.
  for (std::size_t j = index; j-- > 0;) {
    const auto& below = layers_[j].object;
    if (below && below->parent() == this) {
      // If the lower layer's instance is child 3, the new one becomes child 4, below anything that
      // code has added above that instance.
      addChildAt(object, static_cast<std::size_t>(childIndex(below.get())) + 1);
      return;
    }
  }
  for (std::size_t k = index + 1; k < layers_.size(); ++k) {
    const auto& above = layers_[k].object;
    if (above && above->parent() == this) {
      addChildAt(object, static_cast<std::size_t>(childIndex(above.get())));
      return;
    }
  }
  addChildAt(object, 0);
}

void Clip::applyKeyframes(const TimelineLayer& layer, LayerState& state) {
  const auto transform = layer.transformAt(currentFrame_);
  if (!transform || !state.object) return;
  if (state.hasApplied && FrameTransform::of(*state.object) != state.applied) return;  // code moved it
  transform->applyTo(*state.object);
  // Read back from the object, so that the next comparison sets two results of the same function
  // side by side. While they differ, the timeline leaves this instance alone.
  state.applied = FrameTransform::of(*state.object);
  state.hasApplied = true;
}

}  // namespace platform

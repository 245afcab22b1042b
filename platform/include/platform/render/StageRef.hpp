#pragma once

#include <memory>

#include "platform/display/Stage.hpp"

namespace platform {

// The stage a renderer drew last, for screenshots taken later. A stage owned by a shared_ptr is
// checked for being alive; one that is not must outlive the renderer.
class StageRef {
 public:
  void set(Stage& stage) {
    stage_ = &stage;
    alive_ = stage.weak_from_this();
    owned_ = !alive_.expired();
  }
  Stage* get() const { return stage_ && !(owned_ && alive_.expired()) ? stage_ : nullptr; }

 private:
  Stage* stage_ = nullptr;
  std::weak_ptr<EventSource> alive_;
  bool owned_ = false;
};

}  // namespace platform

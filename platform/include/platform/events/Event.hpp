#pragma once

#include <string>

namespace platform {

class EventSource;

// An event: a type name, the object it was sent to (`target`) and the object whose listeners
// are running now (`currentTarget`; differs from the target while a bubbling event climbs the
// display tree). Subclasses add their own fields; listeners reach them with `as<T>()`.
class Event {
 public:
  // Common type names.
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* TAP = "tap";
  static constexpr const char* POINTER_DOWN = "pointerDown";
  static constexpr const char* POINTER_UP = "pointerUp";
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* TEXT_INPUT = "textInput";
  static constexpr const char* FOCUS_IN = "focusIn";
  static constexpr const char* FOCUS_OUT = "focusOut";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;
  virtual ~Event() = default;

  std::string type;
  EventSource* target = nullptr;         // set by dispatch
  EventSource* currentTarget = nullptr;  // set by dispatch, per listener level
  bool bubbles = false;
  bool cancelable = false;

  // Ends bubbling after the listeners of the current level have run.
  void stopPropagation() { propagationStopped_ = true; }
  // Ends bubbling at once: later listeners of the current level are skipped too.
  void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
  bool propagationStopped() const { return propagationStopped_; }
  bool immediatePropagationStopped() const { return immediateStopped_; }

  // For cancelable events: asks the sender not to take its default action (for example the
  // back key leaving the application).
  void preventDefault() {
    if (cancelable) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }

  // The event as a subclass, or nullptr.
  template <class T>
  T* as() {
    return dynamic_cast<T*>(this);
  }
  // The target or current target as a given class (for example a DisplayObject), or nullptr.
  template <class T>
  T* targetAs() const {
    return dynamic_cast<T*>(target);
  }
  template <class T>
  T* currentTargetAs() const {
    return dynamic_cast<T*>(currentTarget);
  }

 private:
  friend class EventSource;
  bool propagationStopped_ = false;
  bool immediateStopped_ = false;
  bool defaultPrevented_ = false;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.hpp"

namespace platform {

// Identifies one registered listener; 0 is never a listener.
using ListenerId = std::uint64_t;

// Something that raises events: listeners are registered per event type and called in the
// order they were added.
//
// - addListener returns an id that removes exactly that listener, also when two listeners are
//   identical lambdas.
// - dispatch walks a snapshot of the listeners and re-checks each before calling it: a listener
//   removed during the dispatch does not run; one added during the dispatch first runs on the
//   next dispatch.
// - When the source is owned by a shared_ptr, dispatch holds a strong reference to it for the
//   whole dispatch, so a listener may drop the last owner.
class EventSource : public std::enable_shared_from_this<EventSource> {
 public:
  using Listener = std::function<void(Event&)>;

  EventSource() = default;
  EventSource(const EventSource&) = delete;
  EventSource& operator=(const EventSource&) = delete;
  virtual ~EventSource();

  ListenerId addListener(std::string type, Listener fn);
  // Removes the listener with that id; false when it is not (or no longer) registered here.
  bool removeListener(ListenerId id);
  // Removes every listener of one type.
  void removeListeners(std::string_view type);
  bool hasListener(std::string_view type) const;

  // Sends the event to this object's listeners (target = currentTarget = this). Display objects
  // also bubble events whose `bubbles` is set; see DisplayObject.
  virtual void dispatch(Event& event);
  // Convenience: dispatches a plain Event of that type.
  void dispatch(const std::string& type);

 protected:
  // Runs this object's listeners for the event as its current target (no bubbling).
  void notify(Event& event);
  // Called after a listener of `type` was added or removed.
  virtual void listenersChanged(std::string_view type) { (void)type; }

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    Listener fn;
    bool active = true;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  static ListenerId nextId_;
};

}  // namespace platform

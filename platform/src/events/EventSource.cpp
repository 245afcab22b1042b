/*
 * Keeps listeners in the order they were added and calls those whose type matches an event.
 * Entries are shared, so notify can walk a snapshot while listeners add or remove others, and the
 * active flag tells a running notify which ones are gone.
 */
#include "platform/events/EventSource.hpp"

#include <algorithm>
#include <utility>

namespace platform {

// One counter serves all sources, so an id taken from one source does not match a listener of
// another.
ListenerId EventSource::nextId_ = 1;

EventSource::~EventSource() {
  // A notify still running may hold these entries in its snapshot; the flag stops it from calling
  // them.
  for (auto& entry : entries_) entry->active = false;
}

ListenerId EventSource::addListener(std::string type, Listener fn) {
  auto entry = std::make_shared<Entry>(Entry{nextId_++, std::move(type), std::move(fn)});
  entries_.push_back(entry);
  listenersChanged(entry->type);
  return entry->id;
}

bool EventSource::removeListener(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
  if (it == entries_.end()) return false;
  // Holds the entry past the erase, because its type is read afterwards.
  auto entry = *it;
  entry->active = false;
  entries_.erase(it);
  listenersChanged(entry->type);
  return true;
}

void EventSource::removeListeners(std::string_view type) {
  const auto before = entries_.size();
  std::erase_if(entries_, [type](const auto& e) {
    if (e->type != type) return false;
    e->active = false;
    return true;
  });
  if (entries_.size() != before) listenersChanged(type);
}

bool EventSource::hasListener(std::string_view type) const {
  return std::any_of(entries_.begin(), entries_.end(), [type](const auto& e) { return e->type == type; });
}

void EventSource::dispatch(Event& event) {
  // A listener may drop the last owner of this source. The lock is null when no shared_ptr owns
  // it, and then nothing is held.
  auto keepAlive = weak_from_this().lock();
  event.target = this;
  notify(event);
}

void EventSource::dispatch(const std::string& type) {
  Event event(type);
  dispatch(event);
}

void EventSource::notify(Event& event) {
  auto keepAlive = weak_from_this().lock();
  event.currentTarget = this;
  std::vector<std::shared_ptr<Entry>> snapshot;
  // A listener added during this call is not in the snapshot and waits for the next event.
  for (const auto& entry : entries_)
    if (entry->type == event.type) snapshot.push_back(entry);
  for (const auto& entry : snapshot) {
    if (!entry->active) continue;
    entry->fn(event);  // the snapshot keeps the closure alive even if it removes itself
    if (event.immediatePropagationStopped()) break;
  }
}

}  // namespace platform

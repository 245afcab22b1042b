#pragma once

#include <functional>
#include <memory>

#include "platform/display/Container.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/EventSource.hpp"
#include "platform/services/ServiceLayer.hpp"

namespace platform {

// A modal service layer on the stage's overlay (a full-screen advert, the achievements view):
// while it is open nothing of the game beneath takes a pointer event or a key.
//
// - Pointer events (down, up, tap) that reach the layer go no further, so neither the game's
//   objects beneath nor the stage's own listeners see them. Put content over the whole visible
//   design rect to catch every tap.
// - Keys: the event system has no listener priorities, so the layer takes the stage's focus
//   while open. KEY_DOWN then reaches it before it bubbles to the stage, and it stops there:
//   the back key calls onBack and is marked handled (preventDefault), so neither the game's
//   back-key listener on the stage nor the application acts on it. Should the game move the
//   focus while the layer is open, the layer takes it back. Closing gives the focus back to the
//   object that had it, if that is still on the stage.
// - If the game takes the layer off the stage while it is open, onTakenAway is called (the
//   layer then counts as closed).
//
// Listeners run on the event thread. The stage must outlive this; destroying it takes the layer
// down without calling anything.
class ServiceModal {
 public:
  ServiceModal(Stage& stage, ServiceLayer which);
  ~ServiceModal();
  ServiceModal(const ServiceModal&) = delete;
  ServiceModal& operator=(const ServiceModal&) = delete;

  // The layer, to fill with content; it stays the same object.
  Container& layer() const { return *layer_; }
  const std::shared_ptr<Container>& layerPtr() const { return layer_; }

  // Puts the layer up above the game (see ServiceLayer) and takes the keys. Opening an open
  // layer only replaces the callbacks.
  void open(std::function<void()> onBack, std::function<void()> onTakenAway);
  // Takes it down and gives the focus back; nothing when it is not open.
  void close();
  bool isOpen() const { return open_; }

 private:
  void listen();

  Stage& stage_;
  ServiceLayer which_;
  std::shared_ptr<Container> layer_;
  bool open_ = false;
  std::weak_ptr<EventSource> previousFocus_;
  std::function<void()> onBack_, onTakenAway_;
};

}  // namespace platform

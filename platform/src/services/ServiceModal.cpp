#include "platform/services/ServiceModal.hpp"

#include <utility>

#include "platform/events/KeyEvent.hpp"

namespace platform {

namespace {

// A modal layer remembers the game's object that had the keys before a modal layer took them.
// A press on it keeps the keys with it.
class ModalLayer final : public Container {
 public:
  bool acceptsFocus() const override { return visible(); }
  std::weak_ptr<EventSource> gameFocus;
};

ModalLayer* topmostModal(const Container& overlay) {
  const auto& children = overlay.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (auto* modal = dynamic_cast<ModalLayer*>(it->get())) return modal;
  return nullptr;
}

bool isModal(const DisplayObject* object) {
  return dynamic_cast<const ModalLayer*>(object) != nullptr;
}

}  // namespace

ServiceModal::ServiceModal(Stage& stage, ServiceLayer which)
    : stage_(stage), which_(which), layer_(std::make_shared<ModalLayer>()) {
  layer_->setName(serviceLayerName(which));
  listen();
}

ServiceModal::~ServiceModal() {
  close();
  layer_->removeListeners(Event::KEY_DOWN);
  layer_->removeListeners(Event::FOCUS_OUT);
  layer_->removeListeners(Event::REMOVED_FROM_STAGE);
}

// The listeners capture `this`: this object owns the layer, and takes it off the stage and its
// listeners off it when it goes.
void ServiceModal::listen() {
  for (const char* type : {Event::POINTER_DOWN, Event::POINTER_UP, Event::TAP})
    layer_->addListener(type, [](Event& e) { e.stopPropagation(); });
  layer_->addListener(Event::KEY_DOWN, [this](Event& e) {
    e.stopPropagation();
    auto* key = e.as<KeyEvent>();
    if (!open_ || !key || !key->isBackKey()) return;
    e.preventDefault();
    if (auto onBack = onBack_) onBack();
  });
  // The game moved the focus: the topmost modal layer takes it back. Another modal layer taking
  // it is a hand-over.
  layer_->addListener(Event::FOCUS_OUT, [this](Event&) {
    DisplayObject* now = stage_.focus();
    if (open_ && now != layer_.get() && !isModal(now) && topmostModal(stage_.overlay()) == layer_.get())
      stage_.setFocus(layer_.get());
  });
  layer_->addListener(Event::REMOVED_FROM_STAGE, [this](Event&) {
    if (!open_) return;
    open_ = false;
    static_cast<ModalLayer&>(*layer_).gameFocus.reset();
    if (auto onTakenAway = onTakenAway_) onTakenAway();
  });
}

void ServiceModal::open(std::function<void()> onBack, std::function<void()> onTakenAway) {
  onBack_ = std::move(onBack);
  onTakenAway_ = std::move(onTakenAway);
  if (open_) return;
  auto& layer = static_cast<ModalLayer&>(*layer_);
  DisplayObject* focus = stage_.focus();
  layer.gameFocus = focus && !isModal(focus) ? focus->weak_from_this() : std::weak_ptr<EventSource>();
  raiseServiceLayer(stage_, layer_, which_);
  open_ = true;
  // Under a higher modal layer that is up, the keys stay with it until it closes.
  if (topmostModal(stage_.overlay()) == &layer) stage_.setFocus(&layer);
}

void ServiceModal::close() {
  if (!open_) return;
  open_ = false;
  auto& layer = static_cast<ModalLayer&>(*layer_);
  auto gameFocus = std::exchange(layer.gameFocus, {});
  layer.removeFromParent();  // the stage forgets the focus without events
  if (ModalLayer* next = topmostModal(stage_.overlay())) {
    if (next->gameFocus.expired()) next->gameFocus = gameFocus;
    stage_.setFocus(next);
    return;
  }
  auto previous = std::dynamic_pointer_cast<DisplayObject>(gameFocus.lock());
  if (!stage_.focus() && previous && previous->stage() == &stage_) stage_.setFocus(previous.get());
}

}  // namespace platform

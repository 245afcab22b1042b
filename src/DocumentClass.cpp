/*
 * Waits for its own ADDED_TO_STAGE event, then drops the listener so that one clip builds the
 * GameCore once, when there is a stage to give it.
 */
#include "DocumentClass.hpp"

#include "main/GameCore.hpp"
#include "platform/events/Event.hpp"

namespace coravelle {

std::shared_ptr<GameCore> DocumentClass::_gameCore;

DocumentClass::DocumentClass() {
  addedToStage_ = addListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
    if (e.target != this) return;
    removeListener(addedToStage_);
    _gameCore = std::make_shared<GameCore>(*stage());
    addChild(_gameCore);
  });
}

DocumentClass::~DocumentClass() = default;

void DocumentClass::reset() {
  _gameCore.reset();
}

}  // namespace coravelle

// The pause button: made once after the first intro, hidden until a level starts.
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/events/Event.hpp"

namespace coravelle {

void GameCore::addPauseBtn() {
  if (_pauseBtn) _pauseBtn->removeFromParent();
  _pauseBtn = Platform::current().create("PauseButton");
  _pauseBtn->setPosition(1220, isPhone ? 115 : 50);
  stageRef->addChild(_pauseBtn);
  _pauseBtn->setVisible(false);
  // The button lies on the stage, not on this controller, so the listener goes with the controller.
  pauseTap_ = {_pauseBtn, platform::Event::TAP, [this](platform::Event&) { onPauseClicked(); }};
}

void GameCore::onPauseClicked() {
  showAdBanner();
  _pauseBtn->setVisible(false);
  // The pause menu opens here once it exists.
}

}  // namespace coravelle

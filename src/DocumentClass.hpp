#pragma once

#include <memory>

#include "platform/display/Clip.hpp"

namespace coravelle {

class GameCore;

// The root clip of the game: once on the stage it makes the one GameCore and holds it.
class DocumentClass : public platform::Clip {
 public:
  DocumentClass();
  ~DocumentClass() override;

  static std::shared_ptr<GameCore> _gameCore;
  static void reset();

 private:
  platform::ListenerId addedToStage_ = 0;
};

}  // namespace coravelle

#pragma once

namespace coravelle {

// The game's own event types.
class GameEvent {
 public:
  GameEvent() = delete;
  // Raised by a character when the back button of its description screen is tapped.
  static constexpr const char* GAME_BACK = "Game Back";
};

}  // namespace coravelle

/*
 * Folds SDL keys that share a meaning, such as Return and keypad Enter, into one KeyEvent code,
 * and passes unlisted keys through as plain integers.
 */
#include "KeyMapping.hpp"

#include "platform/events/KeyEvent.hpp"

namespace platform {

int keyCodeFromSdl(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyEvent::BACK;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return KeyEvent::MENU;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyEvent::ENTER;
    case SDLK_BACKSPACE:
      return KeyEvent::BACKSPACE;
    case SDLK_TAB:
      return KeyEvent::TAB;
    default:
      return static_cast<int>(key);
  }
}

}  // namespace platform

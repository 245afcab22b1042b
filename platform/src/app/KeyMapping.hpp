#pragma once

#include <SDL.h>

namespace platform {

// SDL's key code to ours (KeyEvent): Escape and the device's back key are BACK, Return is
// ENTER, printable keys are their character; anything else keeps SDL's code.
int keyCodeFromSdl(SDL_Keycode key);

}  // namespace platform

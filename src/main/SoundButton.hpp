#pragma once

namespace platform {
class Clip;
}

namespace coravelle {

// The two-frame sound buttons of the intro, the pause menu and the options overlay: frame 1
// sound on, frame 2 muted. The mute state decides, never the button's frame.
namespace soundButton {

// Shows the mute state on the button.
void show(platform::Clip& button);

// The button's tap: unmutes all sound, shows frame 1 and sends "Sound On" when muted; else
// mutes, shows frame 2 and sends "Sound Off".
void toggle(platform::Clip& button);

}  // namespace soundButton
}  // namespace coravelle

#pragma once

#include "platform/events/Event.hpp"

namespace platform {

// A key press (KEY_DOWN). Bubbles from the focused object, or is sent to the stage when
// nothing has focus. Cancelable: a listener that handles the back key calls preventDefault()
// so the application does not take its own action (leaving).
class KeyEvent : public Event {
 public:
  // Key codes of our own; the application maps the backend's keys onto them. Printable keys
  // use their character code.
  static constexpr int BACKSPACE = 8;
  static constexpr int TAB = 9;
  static constexpr int ENTER = 13;
  static constexpr int ESCAPE = 27;
  static constexpr int BACK = 0x01000001;  // the device's back key (Escape on a desktop)
  static constexpr int MENU = 0x01000002;

  KeyEvent(std::string type, int keyCode) : Event(std::move(type), true, true), keyCode(keyCode) {}

  int keyCode;
  bool isBackKey() const { return keyCode == BACK; }
};

}  // namespace platform

#pragma once

namespace platform {

// The types of the application's notices, sent on Application::events().
struct ApplicationEvent {
  static constexpr const char* ACTIVATE = "activate";      // the window got the focus
  static constexpr const char* DEACTIVATE = "deactivate";  // the window lost the focus
  static constexpr const char* EXITING = "exiting";        // the application is about to quit
  static constexpr const char* NETWORK_CHANGE = "networkChange";
  static constexpr const char* INVOKE = "invoke";  // an ApplicationInvokeEvent: how the game was launched
  // A KEY_DOWN (KeyEvent) that no listener on the stage prevented is sent here as well.
  static constexpr const char* KEY_DOWN = "keyDown";
};

}  // namespace platform

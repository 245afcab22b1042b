#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/render/SdlRenderer.hpp"

namespace platform {

// The SDL side of a windowed Application: the video subsystem, the window, its cursors, and the
// translation of SDL's events into the application's input calls.
struct Application::Window {
  // Opens the window, or gives the one-line reason in `error`.
  static std::unique_ptr<Window> open(const Config& config, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Waits up to `timeoutMs` for an event and handles it, then handles every pending one.
  void pumpEvents(Application& app, int timeoutMs);
  void handle(Application& app, const SDL_Event& event);
  // The drawable size in pixels (HiDPI aware).
  void drawableSize(int& w, int& h) const;
  void syncTextInput(bool wanted);
  void updateCursor(Application& app, int windowX, int windowY);
  // Window coordinates to drawable pixels.
  void toPixels(double& x, double& y) const;

  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // owned by the SdlRenderer
  SDL_Cursor* hand = nullptr;
  SDL_Cursor* arrow = nullptr;
  bool handShown = false;
  bool textInputOn = false;
  std::uint32_t wakeEvent = 0;
  std::unique_ptr<SdlRenderer> made;  // handed to the Application once
  std::string rendererChoice;         // what was chosen and why

 private:
  Window() = default;
};

}  // namespace platform

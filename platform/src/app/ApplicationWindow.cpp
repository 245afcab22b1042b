/*
 * Opens the SDL window with its renderer and cursors, and turns SDL's event stream into calls on
 * the Application. open() builds the parts in order and leaves cleanup after a late failure to the
 * destructor, which releases them in reverse dependency order. Afterwards pumpEvents() feeds
 * events one by one to handle(). Mouse and finger positions arrive in different units, so both are
 * converted to drawable pixels before the Application sees them. The flags handShown and
 * textInputOn remember the last state given to SDL, so repeated requests cost nothing.
 */
#include "ApplicationWindow.hpp"

#include <cstdlib>

#include "KeyMapping.hpp"
#include "WindowRenderer.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

namespace {

constexpr const char* kNoDisplay =
    "coravelle: no display found; run it under Xvfb: xvfb-run -a -s '-screen 0 1280x800x24' make run";

// Tests only that a variable is set, not that its display can be reached; SDL_INIT_VIDEO finds
// that out next.
bool displayNamed() {
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// The hit object may be a label or picture inside a button, so its ancestors count too. Null, when
// nothing was hit, gives false.
bool onButton(DisplayObject* o) {
  for (; o; o = o->parent())
    if (o->buttonMode()) return true;
  return false;
}

}  // namespace

std::unique_ptr<Application::Window> Application::Window::open(const Config& config, std::string& error) {
  if (!displayNamed()) {
    error = kNoDisplay;
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  // From here on an early return destroys w, and its destructor closes whatever was opened,
  // including the video subsystem. The returns above come before that, so they have nothing to
  // undo.
  std::unique_ptr<Window> w(new Window());
  const int width = config.launch.screen ? config.launch.screen->width : 1280;
  const int height = config.launch.screen ? config.launch.screen->height : 800;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.launch.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
  if (!w->window) {
    error = std::string("coravelle: cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->made = createWindowRenderer(w->window, config.renderer, config.render, w->rendererChoice);
  if (!w->made) {
    // On failure rendererChoice holds the reason instead of the choice.
    error = "coravelle: " + w->rendererChoice;
    return nullptr;
  }
  w->wakeEvent = SDL_RegisterEvents(1);
  w->hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  w->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  SDL_StopTextInput();  // on only while a field has the focus
  return w;
}

Application::Window::~Window() {
  if (hand) SDL_FreeCursor(hand);
  if (arrow) SDL_FreeCursor(arrow);
  // The renderer draws into the window, so it has to go before the window is destroyed.
  made.reset();
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The last SDL user of the process also lets go of what SDL set up for itself (its D-Bus
  // connection).
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Application::Window::drawableSize(int& w, int& h) const {
  w = h = 0;
  SDL_Renderer* r = SDL_GetRenderer(window);
  // Without a renderer, or when its size query fails, window units stand in for pixels.
  if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0) SDL_GetWindowSize(window, &w, &h);
}

void Application::Window::toPixels(double& x, double& y) const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  drawableSize(pw, ph);
  // A window reported with no size would divide by zero, so the point then stays as it is.
  // Example: a 1280 wide window with a 2560 wide drawable turns x = 100 into 200.
  if (ww > 0 && wh > 0) {
    x *= static_cast<double>(pw) / ww;
    y *= static_cast<double>(ph) / wh;
  }
}

void Application::Window::pumpEvents(Application& app, int timeoutMs) {
  SDL_Event event;
  // With a timeout of zero or less this only polls and never blocks. The drain below stops once
  // quit_ is set, leaving later events unhandled.
  if (timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) : SDL_PollEvent(&event)) {
    handle(app, event);
    while (!app.quit_ && SDL_PollEvent(&event)) handle(app, event);
  }
}

void Application::Window::handle(Application& app, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      app.requestExit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.setActive(true);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.setActive(false);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        int w = 0, h = 0;
        drawableSize(w, h);
        // A real change of size goes through setScreenSize(); an exposed window of unchanged size
        // only needs its stage drawn again.
        if (w != app.stage().screenWidth() || h != app.stage().screenHeight())
          app.setScreenSize(w, h);
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
          app.stage().invalidateStage();
      }
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) app.stage().pointerCancel();
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events; taking those too would press twice for one tap.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
        break;  // touch comes as fingers
      double x = e.button.x, y = e.button.y;
      toPixels(x, y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        app.pointerDown(x, y);
      else
        app.pointerUp(x, y);
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) updateCursor(app, e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      drawableSize(w, h);
      // Finger positions are fractions of the window, so they scale by the drawable size directly:
      // 0.5 across 2560 pixels is 1280.
      const double x = e.tfinger.x * w, y = e.tfinger.y * h;
      if (e.type == SDL_FINGERDOWN)
        app.pointerDown(x, y);
      else
        app.pointerUp(x, y);
      break;
    }
    case SDL_KEYDOWN:
      app.pressKey(keyCodeFromSdl(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      app.textInput(e.text.text);
      break;
    default:
      break;  // the wake event only ends the wait
  }
}

void Application::Window::syncTextInput(bool wanted) {
  // open() stopped text input, which matches the initial false of textInputOn.
  if (wanted == textInputOn) return;
  textInputOn = wanted;
  if (wanted)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void Application::Window::updateCursor(Application& app, int windowX, int windowY) {
  double x = windowX, y = windowY;
  toPixels(x, y);
  // hitTest() is asked in design coordinates, so the point goes from window units to pixels and
  // then to design space.
  const Point design = app.stage().screenToDesign({x, y});
  const bool wanted = onButton(app.stage().hitTest(design));
  if (wanted == handShown) return;
  handShown = wanted;
  SDL_Cursor* cursor = wanted ? hand : arrow;
  if (cursor) SDL_SetCursor(cursor);
}

}  // namespace platform

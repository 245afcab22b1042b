/*
 * Picks and creates the SDL renderer for a window, and records the choice in words.
 * createWindowRenderer() tries the cases from most to least explicit: software on request, then a
 * driver named in the environment, then the hardware path. Under Auto the hardware path is checked
 * twice, for a device node before creation and for the OpenGL driver's name after it. Failures on
 * the way fall back to software(), and wrap() packs whichever renderer results.
 */
#include "WindowRenderer.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "../render/SdlRendererImpl.hpp"

namespace platform {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  const std::string name = info.name;
  // SDL's OpenGL and OpenGL ES drivers share this prefix; other backends have no GL string to ask
  // for, so they give an empty name.
  if (name.rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time through SDL, so this code needs no link to an OpenGL library. The call
  // relies on the current context, which the renderer just created provides.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* text = getString(kGlRenderer);
  return text ? reinterpret_cast<const char*>(text) : std::string{};
}

std::unique_ptr<SdlRenderer> wrap(SDL_Renderer* renderer, const RenderOptions& options) {
  return std::make_unique<SdlRenderer>(std::make_unique<SdlRenderer::Impl>(renderer, true, false, options));
}

// Callers fill `why` first; it is replaced only when this last resort fails too.
std::unique_ptr<SdlRenderer> software(SDL_Window* window, const RenderOptions& options, std::string& why) {
  // Keeps SDL from presenting the software-drawn window surface through an accelerated renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    why = std::string("cannot make a renderer: ") + SDL_GetError();
    return nullptr;
  }
  return wrap(renderer, options);
}

}  // namespace

bool gpuDevicePresent() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  // With the error code, a missing /dev/dri yields an empty loop instead of an exception. Names
  // such as renderD128 or card0 count as a device.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

bool softwareGlDriver(const std::string& glRenderer) {
  std::string lower = glRenderer;
  // Lower case on both sides makes the match ignore case; an empty name matches nothing and so
  // counts as not software.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"llvmpipe", "softpipe", "software", "swiftshader", "swrast"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

std::unique_ptr<SdlRenderer> createWindowRenderer(SDL_Window* window, Application::RendererChoice choice,
                                                  const RenderOptions& options, std::string& why) {
  using Choice = Application::RendererChoice;
  // SDL_RENDER_DRIVER names the driver the player wants; SDL reads it itself.
  const char* named = std::getenv("SDL_RENDER_DRIVER");
  const std::string driver = named ? named : "";
  if (choice == Choice::Software || (choice == Choice::Auto && driver == "software")) {
    why = "software renderer (asked for)";
    return software(window, options, why);
  }
  // The environment is heeded only under Auto; an explicit choice in the configuration wins over
  // it.
  if (choice == Choice::Auto && !driver.empty()) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
      why = "software renderer (no " + driver + " renderer: " + SDL_GetError() + ")";
      return software(window, options, why);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string gl = glRendererName(renderer);
    why = std::string(info.name ? info.name : driver.c_str()) + " renderer" +
          (gl.empty() ? "" : " on " + gl) + " (SDL_RENDER_DRIVER)";
    return wrap(renderer, options);
  }
  if (choice == Choice::Auto && !gpuDevicePresent()) {
    why = "software renderer (no GPU device)";
    return software(window, options, why);
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    why = std::string("software renderer (no accelerated renderer: ") + SDL_GetError() + ")";
    return software(window, options, why);
  }
  const std::string gl = glRendererName(renderer);
  // The driver's name is known only once a renderer exists, hence the check after creation.
  // Without Auto, a software OpenGL driver is kept.
  if (choice == Choice::Auto && softwareGlDriver(gl)) {
    // A window can hold only one renderer, so this one must go before software() makes another.
    SDL_DestroyRenderer(renderer);
    why = "software renderer (the OpenGL driver draws in software: " + gl + ")";
    return software(window, options, why);
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  why = std::string("hardware renderer ") + (info.name ? info.name : "?") + (gl.empty() ? "" : " on " + gl);
  return wrap(renderer, options);
}

}  // namespace platform

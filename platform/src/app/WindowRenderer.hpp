#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/app/Application.hpp"
#include "platform/render/SdlRenderer.hpp"

namespace platform {

// Whether this machine has a GPU device node at all (a DRM render node or NVIDIA's device).
bool gpuDevicePresent();

// Whether an OpenGL driver name is a software rasteriser (Mesa's llvmpipe or softpipe, ...).
bool softwareGlDriver(const std::string& glRenderer);

// The renderer for the window. Auto takes the hardware renderer only when a GPU device exists
// and the driver behind it draws on the GPU; Mesa's software OpenGL costs about 100 MB and a
// thread per core for nothing, so SDL's own software renderer is taken instead. `why` tells what
// was chosen and why, for the log. Returns nullptr with SDL's error in `why` when nothing works.
std::unique_ptr<SdlRenderer> createWindowRenderer(SDL_Window* window, Application::RendererChoice choice,
                                                  const RenderOptions& options, std::string& why);

}  // namespace platform

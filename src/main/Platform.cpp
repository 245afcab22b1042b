/*
 * Holds the one installed Platform for the whole game and makes clips and network probes from the
 * pointers it carries.
 */
#include "main/Platform.hpp"

#include <stdexcept>

#include "platform/app/Application.hpp"
#include "platform/net/NetworkMonitor.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/symbols/SymbolLibrary.hpp"

namespace coravelle {

namespace {
// Not owned: the installer must keep the object alive until another, or null, is installed. After
// install(nullptr), current() throws.
Platform* installed = nullptr;
}

std::shared_ptr<platform::Clip> Platform::create(std::string_view className) const {
  return symbols->create(className);
}

std::unique_ptr<platform::NetworkMonitor> Platform::makeNetworkMonitor() const {
  return std::make_unique<platform::NetworkMonitor>(app->web(), app->scheduler(),
                                                    settings->text("network.probeUrl"));
}

Platform& Platform::current() {
  if (!installed) throw std::logic_error("the game runs without a platform installed");
  return *installed;
}

void Platform::install(Platform* platform) {
  installed = platform;
}

}  // namespace coravelle

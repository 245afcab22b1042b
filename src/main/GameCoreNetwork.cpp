// The network check and the no-connection alert.
#include "main/GameCore.hpp"
#include "main/Platform.hpp"
#include "platform/device/AlertService.hpp"
#include "platform/net/NetworkMonitor.hpp"

namespace coravelle {

void GameCore::checkNetConnection() {
  // A fresh probe at every change of network; the one before it goes and says nothing more.
  netMonitor_ = Platform::current().makeNetworkMonitor();
  netMonitor_->setOnStatus([this](bool reachable) { announceStatus(reachable); });
  netMonitor_->start();
}

void GameCore::announceStatus(bool reachable) {
  netConnectionAvailable = false;
  if (reachable) netConnectionAvailable = true;
}

void GameCore::showNetConnectionAlert() {
  auto& alerts = *Platform::current().alerts;
  if (!alerts.offered()) return;
  alerts.show({"Cannot Access Internet", "Please check your internet connection and try again", {"Ok"}}, {});
}

}  // namespace coravelle

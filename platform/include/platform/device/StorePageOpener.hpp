#pragma once

#include <string>

#include "platform/device/UrlOpener.hpp"

namespace platform {

// Store pages on a desktop: no desktop program handles the store application's "market:"
// addresses, so a details address ("market://details?id=...", in any letter case up to the "?") is
// opened as the store's web page for the same details, its query kept byte for byte. Every
// other address goes to the next opener as it is, and that opener's rules still apply.
class StorePageOpener final : public UrlOpener {
 public:
  // `webDetailsPage`: the store's web page for an app's details, without a query, e.g.
  // "https://store.example/apps/details". `next` must outlive this opener.
  StorePageOpener(UrlOpener& next, std::string webDetailsPage);

  bool open(const std::string& url) override;

  // The address handed on for `url`.
  std::string translate(const std::string& url) const;

 private:
  UrlOpener& next_;
  std::string webDetailsPage_;
};

}  // namespace platform

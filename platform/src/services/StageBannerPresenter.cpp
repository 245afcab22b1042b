/*
 * Keeps banners on one shared overlay layer, each found by its id and placed from a rect in screen
 * coordinates. show() adds or updates a banner, hide() drops it, and the layer is on the stage
 * only while it has banners. The screen rect is stored as given, so relayout() can convert it
 * again through place() after the screen changes.
 */
#include "platform/services/StageBannerPresenter.hpp"

#include <algorithm>
#include <utility>

#include "platform/display/ArtLayer.hpp"
#include "platform/services/ServiceLayer.hpp"

namespace platform {

StageBannerPresenter::StageBannerPresenter(Stage& stage)
    : stage_(stage), layer_(std::make_shared<Container>()) {
  layer_->setName(serviceLayerName(ServiceLayer::Banners));
  layer_->setTapEnabled(false);  // only the banners themselves take taps
}

StageBannerPresenter::~StageBannerPresenter() {
  // Callers of banner() may still hold a view, and its tap listener captures this presenter, so
  // the listener has to go first. The press listeners capture nothing and can stay.
  for (auto& [id, up] : banners_) up.view->removeListeners(Event::TAP);
  layer_->removeFromParent();
}

void StageBannerPresenter::show(int bannerId, const DeviceRect& rect, std::function<void()> onClicked) {
  // A known id keeps its view and gets a new rect and callback; no second view is made.
  auto [it, added] = banners_.try_emplace(bannerId);
  Up& up = it->second;
  if (added) up.view = layer_->addChild(makeView(bannerId));
  up.rect = rect;
  up.onClicked = std::move(onClicked);
  place(up);
  // Also puts the layer back on the overlay after hide() took it off with the last banner, below
  // any higher service layer that is up.
  raiseServiceLayer(stage_, layer_, ServiceLayer::Banners);
}

void StageBannerPresenter::hide(int bannerId) {
  auto it = banners_.find(bannerId);
  if (it == banners_.end()) return;
  it->second.view->removeListeners(Event::TAP);
  layer_->removeChild(it->second.view.get());
  banners_.erase(it);
  if (banners_.empty()) layer_->removeFromParent();
}

void StageBannerPresenter::relayout() {
  for (auto& [id, up] : banners_) place(up);
}

std::shared_ptr<Container> StageBannerPresenter::banner(int bannerId) const {
  auto it = banners_.find(bannerId);
  return it == banners_.end() ? nullptr : it->second.view;
}

std::shared_ptr<Container> StageBannerPresenter::makeView(int bannerId) {
  auto view = std::make_shared<Container>();
  view->setName(bannerName(bannerId));
  view->setButtonMode(true);
  view->setTapChildren(false);
  auto fill = view->addChild(std::make_shared<ArtLayer>(kFillArt, "", Rect{}));
  fill->setName("fill");
  auto art = view->addChild(std::make_shared<ArtLayer>(kArt, "", Rect{}));
  art->setName("art");
  // Like the phone's own banner view, the press is the banner's alone.
  for (const char* type : {Event::POINTER_DOWN, Event::POINTER_UP})
    view->addListener(type, [](Event& e) { e.stopPropagation(); });
  // The view belongs to this presenter's layer, which it owns; hide() and the destructor take
  // the listener off.
  view->addListener(Event::TAP, [this, bannerId](Event& e) {
    e.stopPropagation();
    // The banner is looked up at tap time, so a callback replaced by a later show() is the one
    // that runs.
    auto it = banners_.find(bannerId);
    if (it == banners_.end() || !it->second.onClicked) return;
    // Called through a copy, because the callback may hide this very banner and so destroy the
    // stored function while it runs.
    auto onClicked = it->second.onClicked;
    onClicked();
  });
  return view;
}

void StageBannerPresenter::place(Up& up) const {
  const double scale = stage_.screenScale();
  const Point at = stage_.screenToDesign({up.rect.x, up.rect.y});
  // Negative sizes count as zero. At a screen scale of 2, a 640 by 100 rect becomes 320 by 50
  // design units.
  const double width = std::max(0.0, up.rect.width) / scale;
  const double height = std::max(0.0, up.rect.height) / scale;
  up.view->setPosition(at.x, at.y);
  up.view->childAs<ArtLayer>("fill")->setRect({0, 0, width, height});
  // The smaller ratio fits the whole art inside the rect without distortion; the fill covers the
  // rest. Art 320 wide in a 400 wide box leaves 40 on each side.
  const double fit = std::min(width / kArtWidth, height / kArtHeight);
  const double artWidth = kArtWidth * fit, artHeight = kArtHeight * fit;
  up.view->childAs<ArtLayer>("art")->setRect(
      {(width - artWidth) / 2, (height - artHeight) / 2, artWidth, artHeight});
}

}  // namespace platform
